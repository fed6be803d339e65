#include "platform/images/poster_cache.h"

#include <QDir>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {
// A manager that answers from the cache whenever it holds the address, fresh or not.
class CachedNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        QNetworkRequest cached(request);
        if (operation == GetOperation)
            cached.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(operation, cached, outgoingData);
    }
};

// The caches alive, for clear(); each lives on its manager's thread and leaves the list
// as it is destroyed, under the lock.
QMutex cachesLock;
QList<QNetworkDiskCache *> &caches()
{
    static QList<QNetworkDiskCache *> list;
    return list;
}
} // namespace

void PosterCache::install(QQmlEngine &engine)
{
    static PosterCache factory;
    engine.setNetworkAccessManagerFactory(&factory);
}

QString PosterCache::directory()
{
    QString dir = qEnvironmentVariable("ZENTROVA_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QDir(dir).filePath(QStringLiteral("posters"));
}

void PosterCache::clear()
{
    QMutexLocker locker(&cachesLock);
    for (QNetworkDiskCache *cache : std::as_const(caches())) {
        // On the cache's own thread, after what it is doing now.
        QMetaObject::invokeMethod(cache, &QNetworkDiskCache::clear, Qt::QueuedConnection);
    }
    if (caches().isEmpty())
        QDir(directory()).removeRecursively();
}

QNetworkAccessManager *PosterCache::create(QObject *parent)
{
    auto *manager = new CachedNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(directory());
    cache->setMaximumCacheSize(kMaxBytes);
    manager->setCache(cache);
    QObject::connect(cache, &QObject::destroyed, [cache] {
        QMutexLocker locker(&cachesLock);
        caches().removeAll(cache);
    });
    QMutexLocker locker(&cachesLock);
    caches().append(cache);
    return manager;
}
