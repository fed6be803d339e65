#pragma once

#include "episode_rows.h"
#include "presentation/screens/series/serie_details_reading.h"
#include "repository/models/channel_serie.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The seasons screen without its pixels: the series' details (the reading of the details
// screen below it when that one is open, else asked when the screen opens), its seasons (the
// keys of the episodes, in the panel's order; a key that is not a whole number is left out),
// the season chosen (by focus or activation) and its episodes, and an episode's player, after
// which the series is recently viewed.
class SerieSeasonsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's ChannelSerie; setting it asks for the details.
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY serieChanged)
    Q_PROPERTY(QString cover READ cover NOTIFY serieChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY detailsChanged)
    Q_PROPERTY(bool hasDetails READ hasDetails NOTIFY detailsChanged)
    Q_PROPERTY(QList<int> seasons READ seasons NOTIFY detailsChanged)
    // The season whose episodes are listed; -1 before one is chosen.
    Q_PROPERTY(int selectedSeason READ selectedSeason WRITE selectSeason NOTIFY selectedSeasonChanged)
    Q_PROPERTY(QAbstractListModel *episodes READ episodes CONSTANT)

public:
    explicit SerieSeasonsController(QObject *parent = nullptr);

    QVariant argument() const { return QVariant::fromValue(m_serie); }
    void setArgument(const QVariant &argument);
    QString cover() const { return m_serie.cover.value_or(QString()); }
    bool loading() const { return m_reading && m_reading->loading(); }
    bool hasDetails() const { return m_reading && m_reading->details(); }
    QList<int> seasons() const { return m_seasons; }
    int selectedSeason() const { return m_selectedSeason; }
    void selectSeason(int season);
    EpisodeRows *episodes() { return &m_episodes; }

    // The episode player on that episode of the chosen season.
    Q_INVOKABLE void playEpisode(int index);

Q_SIGNALS:
    void serieChanged();
    void detailsChanged();
    void selectedSeasonChanged();

private:
    void readSeasons();

    ChannelSerie m_serie;
    QSharedPointer<SerieDetailsReading> m_reading;
    QList<int> m_seasons;
    EpisodeRows m_episodes;
    int m_selectedSeason = -1;
};
