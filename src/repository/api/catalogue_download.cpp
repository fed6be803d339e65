#include "repository/api/catalogue_download.h"

#include "repository/api/auth.h"
#include "repository/api/catalogue_rows.h"
#include "repository/api/http_client.h"
#include "repository/api/json_list_reader.h"
#include "repository/api/panel_reach.h"
#include "repository/api/panel_request.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/serie_locale.h"
#include "repository/locale/store_support.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>

// How a download flows: the interface thread only moves pieces of the body along. Each
// piece (at most kPieceBytes; the network waits meanwhile) is read into rows on a worker
// thread, straight from the JSON reader's events into text cells (CatalogueRows), while
// the database thread is still writing the rows of the previous piece; then
// the new rows go to the database thread, into one CatalogueReplace that lives there for
// the whole download and stages them, each piece in a short transaction of its own; the
// stored content changes only at the end, in one swap. Memory stays at a few pieces' worth
// whatever the catalogue size.

namespace {

constexpr qint64 kPieceBytes = 1024 * 1024;
// What is kept of the start of a body, to tell why it is not a list: panels answer a list
// of an account that lapsed with a login answer of a few hundred bytes.
constexpr qsizetype kHeadBytes = 64 * 1024;

template<typename Record>
struct Kind
{
    QString action;
    QString failure; // the log line of a failed download, followed by the error
    QString saved; // what the success line counts
    CatalogueReplace::Target (*target)(const QString &account);
    RowMap (*rowOf)(const Record &, const QString &account);
};

// The rows could not be written: the download answers NotSaved, which the caller tells the user.
class SaveFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template<typename Record>
struct Download
{
    Kind<Record> kind;
    QString account;
    CatalogueReplace::Target target;
    JsonListReader reader; // used by one worker at a time, piece after piece
    std::optional<CatalogueRows> rows; // the same
    std::unique_ptr<CatalogueReplace> replace; // database thread only
    std::optional<QCoro::Task<void>> writing; // the rows the database thread is writing
    bool saveFailed = false;
    bool unreadable = false; // the body is not a list of items
    QByteArray head; // the first kHeadBytes of the body
    int received = 0; // items read so far
    CatalogueDownload::Progress onProgress;
};

template<typename Record>
using DownloadPtr = std::shared_ptr<Download<Record>>;

struct Rows
{
    TextRows rows;
    std::exception_ptr error;
};

template<typename Record>
QCoro::Task<void> writingDone(DownloadPtr<Record> download)
{
    if (!download->writing)
        co_return;
    QCoro::Task<void> writing = std::move(*download->writing);
    download->writing.reset();
    try {
        co_await writing;
    } catch (const std::exception &error) {
        download->saveFailed = true;
        throw SaveFailure(std::string("could not save: ") + error.what());
    }
}

template<typename Record>
void startWriting(const DownloadPtr<Record> &download, TextRows rows)
{
    auto work = [download, rows = std::move(rows)](SQLite::Database &db) mutable {
        const TextRows batch = std::move(rows); // freed here, not on the interface thread
        if (!download->replace)
            download->replace = std::make_unique<CatalogueReplace>(db, download->target);
        download->replace->stage(batch);
    };
    download->writing = sqlDb().run(std::move(work));
}

template<typename Record>
QCoro::Task<void> takePiece(DownloadPtr<Record> download, QByteArray piece)
{
    auto read = [download, piece]() {
        Rows result;
        try {
            CatalogueRows &rows = *download->rows;
            download->reader.feedTexts(piece, [&rows](const char *item, std::size_t size) { rows.add(item, size); });
            result.rows = rows.take();
        } catch (...) {
            result.error = std::current_exception();
        }
        return result;
    };
    QFuture<Rows> reading = QtConcurrent::run(std::move(read));
    Rows rows = co_await reading;
    co_await writingDone(download);
    if (rows.error) {
        download->unreadable = true;
        std::rethrow_exception(rows.error);
    }
    if (rows.rows.isEmpty())
        co_return;
    download->received += rows.rows.rows();
    if (download->onProgress)
        download->onProgress(download->received);
    startWriting(download, std::move(rows.rows));
}

// Swaps the staged rows in, or drops them; either way the replacement ends on the
// database thread, where it lives. Returns the number of rows written.
template<typename Record>
QCoro::Task<int> endReplacement(DownloadPtr<Record> download, bool commit)
{
    auto work = [download, commit](SQLite::Database &db) {
        if (!commit) {
            download->replace.reset();
            return 0;
        }
        // An empty list the panel really sent empties the stored content too.
        if (!download->replace)
            download->replace = std::make_unique<CatalogueReplace>(db, download->target);
        const int written = download->replace->finish();
        download->replace.reset();
        return written;
    };
    co_return co_await sqlDb().run(std::move(work));
}

// A body that is not a list: a login answer saying why the account cannot be served, or
// something that is no panel's.
PanelFailure failureOfNonList(const QByteArray &head)
{
    PanelFailure failure = PanelFailure::None;
    try {
        if (const std::optional<QJsonObject> login = UserModel::loginAnswerOf(head))
            failure = failureOfLoginAnswer(*login);
    } catch (const std::exception &) {
        // A login answer of an odd shape tells nothing more than any other body.
    }
    if (failure == PanelFailure::Refused)
        return PanelFailure::Denied;
    return failure == PanelFailure::None ? PanelFailure::NotAPanel : failure;
}

template<typename Record>
QCoro::Task<PanelFailure> download(Kind<Record> kind, CatalogueDownload::Progress received)
{
    auto state = std::make_shared<Download<Record>>();
    state->kind = kind;
    state->onProgress = std::move(received);
    PanelFailure failure = PanelFailure::Refused;
    try {
        const std::pair<QString, QString> none;
        const PanelRequest request = co_await panelRequest(kind.action, none, MissingCredentials::Refuse);
        state->account = request.accountName;
        state->target = kind.target(request.accountName);
        const auto throughRecord = [rowOf = kind.rowOf, account = state->account](const QVariantMap &item) {
            return rowOf(Record::fromJson(item), account);
        };
        state->rows.emplace(kind.rowOf(Record{}, state->account), throughRecord);

        // A named std::function: gcc 12 would destroy a conversion temporary inside the
        // co_await twice (and with it a reference to the download).
        const std::function<QCoro::Task<void>(QByteArray)> onPiece = [state](QByteArray piece) {
            if (state->head.size() < kHeadBytes)
                state->head += piece.left(kHeadBytes - state->head.size());
            return takePiece<Record>(state, std::move(piece));
        };
        const HttpReply reply = co_await HttpClient::streamPaced(request.address, onPiece, kPieceBytes);
        PanelReach::instance()->heard(reply);
        failure = state->saveFailed ? PanelFailure::NotSaved
            : state->unreadable     ? failureOfNonList(state->head)
                                    : requestFailureOf(reply);
        if (!reply.error.isEmpty())
            throw std::runtime_error(reply.error.toStdString());
        if (reply.status != 200)
            throw std::runtime_error(
                QStringLiteral("the panel answered with status %1").arg(reply.status).toStdString());
        failure = PanelFailure::NotAPanel;
        state->reader.finish();
        failure = PanelFailure::NotSaved;
        co_await writingDone(state);

        int written = 0;
        try {
            written = co_await endReplacement(state, true);
        } catch (const std::exception &error) {
            state->saveFailed = true;
            throw SaveFailure(std::string("could not save: ") + error.what());
        }
        qCDebug(lcIptv).noquote() << QStringLiteral("Saved %1 %2 of %3").arg(written).arg(kind.saved, state->account);
        co_return PanelFailure::None;
    } catch (const std::exception &error) {
        qCDebug(lcIptv).noquote() << kind.failure + QString::fromUtf8(error.what());
    }

    // The previous content stays: whatever was written goes back.
    try {
        co_await writingDone(state);
    } catch (const std::exception &) {}
    try {
        co_await endReplacement(state, false);
    } catch (const std::exception &) {}
    co_return failure;
}

} // namespace

QCoro::Task<PanelFailure> CatalogueDownload::lives(Progress received)
{
    const Kind<ChannelLive> kind{QStringLiteral("get_live_streams"), QStringLiteral("Error All Channels: "),
                                 QStringLiteral("live channels"), &LiveLocale::replaceTarget, &LiveLocale::rowOf};
    co_return co_await download(kind, std::move(received));
}

QCoro::Task<PanelFailure> CatalogueDownload::movies(Progress received)
{
    const Kind<ChannelMovie> kind{QStringLiteral("get_vod_streams"), QStringLiteral("Error ALlMovies: "),
                                  QStringLiteral("movies"), &MoviesLocale::replaceTarget, &MoviesLocale::rowOf};
    co_return co_await download(kind, std::move(received));
}

QCoro::Task<PanelFailure> CatalogueDownload::series(Progress received)
{
    const Kind<ChannelSerie> kind{QStringLiteral("get_series"), QStringLiteral("Error ALL Channel Series : "),
                                  QStringLiteral("series"), &SerieLocale::replaceTarget, &SerieLocale::rowOf};
    co_return co_await download(kind, std::move(received));
}
