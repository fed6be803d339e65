#include "repository/api/guide_download.h"

#include "repository/api/http_client.h"
#include "repository/api/panel_request.h"
#include "repository/api/xmltv_decompress.h"
#include "repository/api/xmltv_reader.h"
#include "repository/db/shared_pref.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/epg_replace.h"
#include "repository/locale/store_support.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

// The same flow as CatalogueDownload: the interface thread only moves pieces along; each
// batch of a piece is decompressed and read on a worker thread while the database thread
// writes the previous batch, each in a short transaction of its own.

namespace {

constexpr qint64 kPieceBytes = 1024 * 1024;
// A piece goes through the decompressor in slices, so that a batch stops near
// kBatchProgrammes however far the body inflates (a megabyte of gzip is ~15 MB of XML, tens of
// thousands of programmes). Measured (docs/benchmarks.md): memory followed the batch, ~125 MB
// with a whole piece's, 20-30 MB with 8,192 programmes.
constexpr qsizetype kSliceBytes = 16 * 1024;
// A batch is written in one transaction; 32,768 doubled the memory for no time measured.
constexpr qsizetype kBatchProgrammes = 8192;
// Guides are served compressed or not; 1 GB plain ones exist.
constexpr qint64 kMaxGuideBytes = qint64(4) * 1024 * 1024 * 1024;

struct Batch
{
    QList<XmltvChannel> channels;
    QList<XmltvProgramme> programmes;
    std::exception_ptr error;
    qsizetype consumed = 0; // how far into the piece the reader got
};

struct Import
{
    QString account;
    XmltvDecompress decompress; // used by one worker at a time, piece after piece
    std::unique_ptr<XmltvReader> reader; // the same
    Batch batch; // what the reader handed over during the current piece
    std::unique_ptr<EpgReplace> replace; // database thread only
    std::optional<QCoro::Task<void>> writing; // the batch the database thread is staging
    bool saveFailed = false;
    bool unreadable = false;
    int received = 0;
    qint64 startedAt = 0; // UTC epoch seconds, for the archive depth
    QElapsedTimer clock; // since the download started
    GuideDownload::Progress onProgress;
};
using ImportPtr = std::shared_ptr<Import>;

class SaveFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QString interfaceLanguage()
{
    const QString stored = QSettings().value(SharedPreferService::kLocale).toString();
    return stored.isEmpty() ? QLocale().name().section(QLatin1Char('_'), 0, 0) : stored;
}

// Runs on a worker: the piece from `offset` through the decompressor into the reader, a
// slice at a time, until the reader has handed over kBatchProgrammes or the piece is through;
// `last` then ends both.
Batch readPiece(const ImportPtr &job, const QByteArray &piece, qsizetype offset, bool last)
{
    Batch batch;
    try {
        const auto intoReader = [&job](const char *data, std::size_t size) { job->reader->feed(data, size); };
        while (offset < piece.size() && job->batch.programmes.size() < kBatchProgrammes) {
            const qsizetype size = std::min(kSliceBytes, piece.size() - offset);
            job->decompress.feed(piece.constData() + offset, std::size_t(size), intoReader);
            offset += size;
        }
        if (last && offset == piece.size()) {
            job->decompress.finish(intoReader);
            job->reader->finish();
        }
    } catch (...) {
        batch.error = std::current_exception();
    }
    batch.consumed = offset;
    batch.channels = std::exchange(job->batch.channels, {});
    batch.programmes = std::exchange(job->batch.programmes, {});
    return batch;
}

QCoro::Task<void> writingDone(ImportPtr job)
{
    if (!job->writing)
        co_return;
    QCoro::Task<void> writing = std::move(*job->writing);
    job->writing.reset();
    try {
        co_await writing;
    } catch (const std::exception &error) {
        job->saveFailed = true;
        throw SaveFailure(std::string("could not save the guide: ") + error.what());
    }
}

// One piece of the body, in batches: each batch is read on a worker while the database
// thread stages the one before.
QCoro::Task<void> takePiece(ImportPtr job, QByteArray piece, bool last)
{
    qsizetype offset = 0;
    do {
        auto read = [job, piece, offset, last]() { return readPiece(job, piece, offset, last); };
        QFuture<Batch> reading = QtConcurrent::run(std::move(read));
        Batch batch = co_await reading;
        co_await writingDone(job);
        if (batch.error) {
            job->unreadable = true;
            std::rethrow_exception(batch.error);
        }
        offset = batch.consumed;
        if (batch.channels.isEmpty() && batch.programmes.isEmpty())
            continue;
        job->received += int(batch.programmes.size());
        if (job->onProgress)
            job->onProgress(job->received);
        auto work = [job, batch = std::move(batch)](SQLite::Database &db) mutable {
            const Batch staged = std::move(batch); // freed here, not on the interface thread
            if (!job->replace)
                job->replace = std::make_unique<EpgReplace>(db, job->account, job->startedAt);
            job->replace->stage(staged.channels, staged.programmes);
        };
        job->writing = sqlDb().run(std::move(work));
    } while (offset < piece.size());
}

// Swaps the staged guide in, a range of channels per job, so that reads queued meanwhile run
// between them.
QCoro::Task<EpgReplace::Result> swapIn(ImportPtr job)
{
    auto start = [job](SQLite::Database &db) {
        if (!job->replace)
            job->replace = std::make_unique<EpgReplace>(db, job->account, job->startedAt);
        job->replace->settle();
    };
    co_await sqlDb().run(std::move(start));
    for (;;) {
        auto some = [job](SQLite::Database &) { return job->replace->swapSome(); };
        const bool done = co_await sqlDb().run(std::move(some));
        if (done)
            break;
    }
    auto finish = [job](SQLite::Database &) {
        const EpgReplace::Result result = job->replace->result();
        job->replace.reset();
        return result;
    };
    co_return co_await sqlDb().run(std::move(finish));
}

// Removes what an import that failed had written, a range of channels per job.
QCoro::Task<void> discard(ImportPtr job)
{
    for (;;) {
        auto some = [job](SQLite::Database &) { return !job->replace || job->replace->discardSome(); };
        const bool done = co_await sqlDb().run(std::move(some));
        if (done)
            break;
    }
}

// A local file, read piece by piece on a worker.
QCoro::Task<QString> readFile(ImportPtr job, QString path)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        co_return QStringLiteral("the guide file cannot be read");
    for (;;) {
        auto readOne = [file]() { return file->read(kPieceBytes); };
        QFuture<QByteArray> reading = QtConcurrent::run(std::move(readOne));
        const QByteArray piece = co_await reading;
        if (piece.isEmpty())
            break;
        co_await takePiece(job, piece, false);
    }
    if (file->error() != QFileDevice::NoError)
        co_return QStringLiteral("the guide file cannot be read");
    co_return QString();
}

} // namespace

QUrl GuideDownload::panelGuideAddress(const UserModel &account)
{
    // player_api.php's address, whose checks and credentials it shares, with the path and
    // query of the guide.
    QUrl address = panelAddress(account, QStringLiteral("x"), {}, MissingCredentials::Refuse);
    QString query = address.query(QUrl::FullyEncoded);
    query = query.left(query.indexOf(QLatin1String("&action=")));
    address.setPath(address.path().replace(QLatin1String("player_api.php"), QLatin1String("xmltv.php")));
    address.setQuery(query, QUrl::StrictMode);
    return address;
}

QUrl GuideDownload::sourceOf(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid()
        || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file")))
        return {};
    if (scheme != QLatin1String("file") && url.host().isEmpty())
        return {};
    return url;
}

QCoro::Task<PanelFailure> GuideDownload::run(Progress received)
{
    QUrl source;
    QString account;
    try {
        const std::optional<UserModel> user = co_await AuthLocale::getUser();
        if (!user)
            throw NoPanelRequest("no active account");
        account = user->accountName;
        const QString own = SharedPreferService::guideAddress(account);
        source = own.isEmpty() ? panelGuideAddress(*user) : sourceOf(own);
        if (source.isEmpty())
            throw NoPanelRequest("the account's guide address is not an http, https or file address");
    } catch (const std::exception &error) {
        qCDebug(lcIptv).noquote() << QStringLiteral("Error guide: ") + QString::fromUtf8(error.what());
        co_return PanelFailure::Refused;
    }
    co_return co_await from(source, account, std::move(received));
}

QCoro::Task<PanelFailure> GuideDownload::from(QUrl source, QString account, Progress received)
{
    auto job = std::make_shared<Import>();
    job->account = account;
    job->startedAt = QDateTime::currentSecsSinceEpoch();
    job->clock.start();
    job->onProgress = std::move(received);
    job->reader = std::make_unique<XmltvReader>(
        interfaceLanguage(),
        [state = job.get()](XmltvChannel &&channel) { state->batch.channels.append(std::move(channel)); },
        [state = job.get()](XmltvProgramme &&programme) { state->batch.programmes.append(std::move(programme)); });

    PanelFailure failure = PanelFailure::Unreachable;
    try {
        if (source.isLocalFile()) {
            const QString path = source.toLocalFile(); // named: gcc 12 destroys a temporary inside co_await twice
            const QString error = co_await readFile(job, path);
            if (!error.isEmpty())
                throw std::runtime_error(error.toStdString());
        } else {
            // Named: gcc 12 would destroy a conversion temporary inside the co_await twice.
            const std::function<QCoro::Task<void>(QByteArray)> onPiece = [job](QByteArray piece) {
                return takePiece(job, std::move(piece), false);
            };
            const HttpReply reply = co_await HttpClient::streamPaced(source, onPiece, kPieceBytes, kMaxGuideBytes);
            failure = job->saveFailed ? PanelFailure::NotSaved
                : job->unreadable     ? PanelFailure::NotAPanel
                                      : failureOf(reply);
            if (!reply.error.isEmpty())
                throw std::runtime_error(reply.error.toStdString());
            if (reply.status != 200)
                throw std::runtime_error(
                    QStringLiteral("the guide's server answered with status %1").arg(reply.status).toStdString());
        }
        failure = PanelFailure::NotAPanel;
        const QByteArray nothing; // named: gcc 12 destroys a temporary inside co_await twice
        co_await takePiece(job, nothing, true);
        failure = PanelFailure::NotSaved;
        co_await writingDone(job);
        QElapsedTimer swapClock;
        swapClock.start();
        EpgReplace::Result result;
        try {
            result = co_await swapIn(job);
        } catch (const std::exception &error) {
            job->saveFailed = true;
            throw SaveFailure(std::string("could not save the guide: ") + error.what());
        }
        qCDebug(lcIptv).noquote() << QStringLiteral("Saved the guide of %1: %2 programmes of %3 channels in %4 s,"
                                                    " the swap %5 s")
                                         .arg(account)
                                         .arg(result.programmes)
                                         .arg(result.channels)
                                         .arg(job->clock.elapsed() / 1000.0, 0, 'f', 2)
                                         .arg(swapClock.elapsed() / 1000.0, 0, 'f', 2);
        co_return PanelFailure::None;
    } catch (const std::exception &error) {
        if (job->unreadable)
            failure = PanelFailure::NotAPanel;
        qCDebug(lcIptv).noquote() << QStringLiteral("Error guide: ") + QString::fromUtf8(error.what());
    }

    // The stored guide stays: what was staged goes.
    try {
        co_await writingDone(job);
    } catch (const std::exception &) {}
    try {
        co_await discard(job);
    } catch (const std::exception &) {}
    auto drop = [job](SQLite::Database &) { job->replace.reset(); };
    try {
        co_await sqlDb().run(std::move(drop));
    } catch (const std::exception &) {}
    co_return failure;
}
