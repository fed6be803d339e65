#pragma once

#include "repository/models/channel_movie.h"
#include "repository/models/movie_detail.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The movie details screen without its pixels: the details asked of the panel when the
// screen opens and again on reload, the texts it shows, the pictures of its slideshow, the
// favourite mark, how much of the movie was watched, and play (which marks the movie as
// recently viewed once the player is left).
class MovieContentController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's ChannelMovie; setting it asks for the details.
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY movieChanged)
    Q_PROPERTY(QString name READ name NOTIFY movieChanged)
    Q_PROPERTY(QString poster READ poster NOTIFY movieChanged)
    // The movie's rating, "0" when it has none.
    Q_PROPERTY(QString rating READ rating NOTIFY movieChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY detailsChanged)
    Q_PROPERTY(bool hasDetails READ hasDetails NOTIFY detailsChanged)
    // The slideshow: the poster, the details' cover_big and backdrop (empty when absent).
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY detailsChanged)
    Q_PROPERTY(QString director READ director NOTIFY detailsChanged)
    Q_PROPERTY(QString releaseDate READ releaseDate NOTIFY detailsChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY detailsChanged)
    Q_PROPERTY(QString cast READ cast NOTIFY detailsChanged)
    Q_PROPERTY(QString genre READ genre NOTIFY detailsChanged)
    Q_PROPERTY(QString plot READ plot NOTIFY detailsChanged)
    // The YouTube id of the trailer; empty: no trailer button.
    Q_PROPERTY(QString trailer READ trailer NOTIFY detailsChanged)
    Q_PROPERTY(bool favourite READ favourite NOTIFY favouriteChanged)
    // Watched position over length of the movie's resume record; -1 without one.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    explicit MovieContentController(QObject *parent = nullptr);

    QVariant argument() const { return QVariant::fromValue(m_movie); }
    void setArgument(const QVariant &argument);
    QString name() const { return m_movie.name.value_or(QString()); }
    QString poster() const { return m_movie.stream_icon.value_or(QString()); }
    QString rating() const { return m_movie.rating.value_or(QStringLiteral("0")); }
    bool loading() const { return m_loading; }
    bool hasDetails() const { return m_details.has_value(); }
    QStringList pictures() const;
    QString director() const { return infoText(&InfoMovie::director); }
    QString releaseDate() const;
    // As the panel writes it, in the interface language's digits.
    QString duration() const;
    QString cast() const { return infoText(&InfoMovie::cast); }
    QString genre() const { return infoText(&InfoMovie::genre); }
    QString plot() const { return infoText(&InfoMovie::plot); }
    QString trailer() const;
    bool favourite() const { return m_favourite; }
    double progress() const { return m_progress; }

    // Asks for the details again, unless a request is running.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleFavourite();
    // The movie player over this screen; once it is left, the movie is recently viewed.
    Q_INVOKABLE void play();

Q_SIGNALS:
    void movieChanged();
    void detailsChanged();
    void favouriteChanged();
    void progressChanged();

private:
    QCoro::Task<> requestDetails();
    // A text of the details' info part; empty without one, and for the "null" a panel
    // sends for a field it does not fill.
    QString infoText(QString InfoMovie::*field) const;
    void refreshFavourite();
    void refreshProgress();

    ChannelMovie m_movie;
    std::optional<MovieDetail> m_details;
    bool m_loading = false;
    bool m_favourite = false;
    double m_progress = -1;
};
