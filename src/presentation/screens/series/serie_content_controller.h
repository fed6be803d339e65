#pragma once

#include "presentation/screens/series/serie_details_reading.h"
#include "repository/models/channel_serie.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The series details screen without its pixels: the details asked of the panel when the
// screen opens and again on reload, the texts it shows, the pictures of its slideshow
// (the cover, then the backdrops once the details are there), the favourite mark, and the
// way to the seasons.
class SerieContentController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's ChannelSerie; setting it asks for the details.
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY serieChanged)
    Q_PROPERTY(QString name READ name NOTIFY serieChanged)
    Q_PROPERTY(QString cover READ cover NOTIFY serieChanged)
    // The series' rating, "0" when it has none.
    Q_PROPERTY(QString rating READ rating NOTIFY serieChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY detailsChanged)
    Q_PROPERTY(bool hasDetails READ hasDetails NOTIFY detailsChanged)
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY detailsChanged)
    Q_PROPERTY(QString director READ director NOTIFY detailsChanged)
    // As the panel writes it, in the interface language's digits; "N/a" when the details have no info part.
    Q_PROPERTY(QString releaseDate READ releaseDate NOTIFY detailsChanged)
    Q_PROPERTY(QString cast READ cast NOTIFY detailsChanged)
    Q_PROPERTY(QString genre READ genre NOTIFY detailsChanged)
    Q_PROPERTY(QString plot READ plot NOTIFY detailsChanged)
    // The YouTube id of the trailer; empty: no trailer button.
    Q_PROPERTY(QString trailer READ trailer NOTIFY detailsChanged)
    Q_PROPERTY(bool favourite READ favourite NOTIFY favouriteChanged)

public:
    explicit SerieContentController(QObject *parent = nullptr);

    QVariant argument() const { return QVariant::fromValue(m_serie); }
    void setArgument(const QVariant &argument);
    QString name() const { return m_serie.name.value_or(QString()); }
    QString cover() const { return m_serie.cover.value_or(QString()); }
    QString rating() const { return m_serie.rating.value_or(QStringLiteral("0")); }
    bool loading() const { return m_reading && m_reading->loading(); }
    bool hasDetails() const { return m_reading && m_reading->details(); }
    QStringList pictures() const;
    QString director() const { return infoText(&InfoSerie::director); }
    QString releaseDate() const;
    QString cast() const { return infoText(&InfoSerie::cast); }
    QString genre() const { return infoText(&InfoSerie::genre); }
    QString plot() const { return infoText(&InfoSerie::plot); }
    QString trailer() const;
    bool favourite() const { return m_favourite; }

    // Asks for the details again, unless a request is running.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleFavourite();
    // The seasons screen of this series.
    Q_INVOKABLE void openSeasons();

Q_SIGNALS:
    void serieChanged();
    void detailsChanged();
    void favouriteChanged();

private:
    // The info part of the details; absent without details.
    std::optional<InfoSerie> info() const;
    QString infoText(QString InfoSerie::*field) const;
    void refreshFavourite();

    ChannelSerie m_serie;
    QSharedPointer<SerieDetailsReading> m_reading;
    bool m_favourite = false;
};
