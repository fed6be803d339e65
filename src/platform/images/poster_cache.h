#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

class QQmlEngine;

// The one disk cache of the network pictures every screen shows (posters, covers, icons,
// backdrops). It is the QML engine's network access factory: Qt Quick's images keep their
// loading, their decoding at the size they are drawn (`sourceSize`) and their placeholder
// on their own thread, and every address they load is kept on disk and read from there
// the next time, whatever the panel's cache headers say, before the network is asked.
//
// Images load on one thread per engine, which makes one manager and so one cache; another
// manager (a second engine) shares the folder.
class PosterCache : public QQmlNetworkAccessManagerFactory
{
public:
    // Kept below this size, oldest pictures first out.
    static constexpr qint64 kMaxBytes = 256 * 1024 * 1024;

    // Makes the engine load its network pictures through the cache.
    static void install(QQmlEngine &engine);
    // "posters" in $ZENTROVA_DATA_DIR when set, else in the application cache folder.
    static QString directory();
    // Empties the cache (the settings' "Clear cache"); pictures are fetched again.
    static void clear();

    QNetworkAccessManager *create(QObject *parent) override;
};
