#include "repository/api/iptv.h"

#include "repository/api/http_client.h"
#include "repository/api/json_list_reader.h"
#include "repository/api/panel_reach.h"
#include "repository/api/panel_request.h"
#include "repository/db/detail_answers.h"
#include "repository/db/sql_db.h"
#include "repository/locale/store_support.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

using Extra = std::pair<QString, QString>;

// What came back for a request that got an answer: the body of a 200 answer, or the other
// status. A request that got none (no account, no connection, time-out, a connection cut
// short) throws instead.
struct Answer
{
    int status = 0;
    QByteArray body;
};

// Thrown instead of asking a panel known to be unreachable.
class Unreachable : public std::runtime_error
{
public:
    Unreachable()
        : std::runtime_error("the provider cannot be reached")
    {}
};

// Requests that browsing sends by the dozen wait for the panel to be reachable again; the
// others (a refresh the user asked for) go out anyway.
enum class WhileUnreachable { Send, Skip };

QCoro::Task<Answer> ask(QString action, Extra extra, MissingCredentials missing,
                        WhileUnreachable whileUnreachable = WhileUnreachable::Send)
{
    PanelReach *reach = PanelReach::instance();
    if (whileUnreachable == WhileUnreachable::Skip && !reach->reachable())
        throw Unreachable();
    const PanelRequest request = co_await panelRequest(action, extra, missing);
    const HttpReply reply = co_await HttpClient::get(request.address);
    reach->heard(reply);
    if (!reply.error.isEmpty())
        throw std::runtime_error(reply.error.toStdString());
    co_return Answer{reply.status, reply.status == 200 ? reply.body : QByteArray()};
}

QString statusError(int status)
{
    return QStringLiteral("the panel answered with status %1").arg(status);
}

// A panel's answer with another status than 200.
class RefusedAnswer : public std::runtime_error
{
public:
    explicit RefusedAnswer(int status)
        : std::runtime_error(statusError(status).toStdString())
    {}
};

// The details answer of a movie or series: the panel's (`fresh`), or, when the panel gave
// no answer at all, the one kept the last time. Without either, the request's failure is
// thrown; a refusal throws RefusedAnswer.
struct DetailsBody
{
    QByteArray body;
    bool fresh = false;
};

QCoro::Task<DetailsBody> detailsBody(QString action, QString kind, Extra id)
{
    std::exception_ptr failure;
    try {
        const Answer answer = co_await ask(action, id, MissingCredentials::Refuse, WhileUnreachable::Skip);
        if (answer.status != 200)
            throw RefusedAnswer(answer.status);
        co_return DetailsBody{answer.body, true};
    } catch (const NoPanelRequest &) {
        throw;
    } catch (const RefusedAnswer &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    auto read = [kind, id = id.second](SQLite::Database &db) {
        return DetailAnswers::read(db, activeAccountNameIn(db), kind, id);
    };
    const std::optional<QByteArray> kept = co_await sqlDb().run(std::move(read));
    if (!kept)
        std::rethrow_exception(failure);
    co_return DetailsBody{*kept, false};
}

// Keeps a fresh details answer that was read well, for when the panel cannot be reached.
QCoro::Task<> keepDetails(QString kind, QString id, DetailsBody answer)
{
    if (!answer.fresh)
        co_return;
    auto keep = [kind, id, body = answer.body](SQLite::Database &db) {
        DetailAnswers::keep(db, activeAccountNameIn(db), kind, id, body);
    };
    try {
        co_await sqlDb().run(std::move(keep));
    } catch (const std::exception &error) {
        qCDebug(lcIptv).noquote() << QStringLiteral("Error keeping details: ") + QString::fromUtf8(error.what());
    }
}

void logFailure(const QString &prefix, const QString &error)
{
    qCDebug(lcIptv).noquote() << prefix + error;
}

template<typename Record>
QList<Record> recordsOf(const QByteArray &body)
{
    QList<Record> records;
    JsonListReader reader;
    reader.feed(body, [&records](QVariantMap &&item) { records.append(Record::fromJson(item)); });
    reader.finish();
    return records;
}

template<typename Record>
struct ReadOutcome
{
    QList<Record> records;
    std::exception_ptr error;
};

// A full content list: tens of megabytes whose reading would freeze the interface, so it
// is read on a worker thread.
template<typename Record>
QCoro::Task<QList<Record>> fullList(QString action, QString failurePrefix)
{
    try {
        const Extra none;
        const Answer answer = co_await ask(action, none, MissingCredentials::Refuse);
        if (answer.status != 200)
            throw std::runtime_error(statusError(answer.status).toStdString());
        auto read = [body = answer.body]() {
            ReadOutcome<Record> outcome;
            try {
                outcome.records = recordsOf<Record>(body);
            } catch (...) {
                outcome.error = std::current_exception();
            }
            return outcome;
        };
        QFuture<ReadOutcome<Record>> reading = QtConcurrent::run(std::move(read));
        ReadOutcome<Record> outcome = co_await reading;
        if (outcome.error)
            std::rethrow_exception(outcome.error);
        co_return std::move(outcome.records);
    } catch (const std::exception &error) {
        logFailure(failurePrefix, QString::fromUtf8(error.what()));
        co_return QList<Record>{};
    }
}

QCoro::Task<QList<EpgModel>> guide(QString action, QString streamId)
{
    // The guide is a nicety beside the preview: a failure shows no guide and logs nothing.
    try {
        const Extra id{QStringLiteral("stream_id"), streamId};
        const Answer answer = co_await ask(action, id, MissingCredentials::Refuse, WhileUnreachable::Skip);
        if (answer.status != 200)
            co_return QList<EpgModel>{};
        co_return EpgModel::listOfAnswer(answer.body);
    } catch (const std::exception &) {
        co_return QList<EpgModel>{};
    }
}

} // namespace

QCoro::Task<std::optional<QList<CategoryModel>>> IpTvApi::fetchCategories(QString action)
{
    try {
        const Extra none;
        const Answer answer = co_await ask(action, none, MissingCredentials::SendNull);
        if (answer.status != 200)
            throw std::runtime_error(statusError(answer.status).toStdString());
        co_return recordsOf<CategoryModel>(answer.body);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error ") + action + QStringLiteral(": "), QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<QList<CategoryModel>> IpTvApi::getCategories(QString action)
{
    std::optional<QList<CategoryModel>> categories = co_await fetchCategories(action);
    co_return categories.value_or(QList<CategoryModel>{});
}

QCoro::Task<QList<ChannelLive>> IpTvApi::getLiveChannelsAll()
{
    return fullList<ChannelLive>(QStringLiteral("get_live_streams"), QStringLiteral("Error All Channels: "));
}

QCoro::Task<QList<ChannelMovie>> IpTvApi::getMovieChannelsAll()
{
    return fullList<ChannelMovie>(QStringLiteral("get_vod_streams"), QStringLiteral("Error ALlMovies: "));
}

QCoro::Task<QList<ChannelSerie>> IpTvApi::getSeriesChannelsAll()
{
    return fullList<ChannelSerie>(QStringLiteral("get_series"), QStringLiteral("Error ALL Channel Series : "));
}

QCoro::Task<std::optional<MovieDetail>> IpTvApi::getMovieDetails(QString streamId)
{
    try {
        const Extra vodId{QStringLiteral("vod_id"), streamId};
        const DetailsBody answer = co_await detailsBody(QStringLiteral("get_vod_info"), QStringLiteral("movie"), vodId);
        MovieDetail details = MovieDetail::fromJsonBytes(answer.body);
        co_await keepDetails(QStringLiteral("movie"), streamId, answer);
        co_return details;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error Movie ") + streamId + QStringLiteral(": "), QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<SerieDetails>> IpTvApi::getSerieDetails(QString seriesId)
{
    try {
        const Extra id{QStringLiteral("series_id"), seriesId};
        const DetailsBody answer = co_await detailsBody(QStringLiteral("get_series_info"), QStringLiteral("series"),
                                                        id);
        SerieDetails details = SerieDetails::fromJsonBytes(answer.body);
        co_await keepDetails(QStringLiteral("series"), seriesId, answer);
        co_return details;
    } catch (const RefusedAnswer &) {
        qCDebug(lcIptv).noquote() << QStringLiteral("Error: null");
        co_return std::nullopt;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Error MovSerie ") + seriesId + QStringLiteral(": "),
                   QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<QList<EpgModel>> IpTvApi::getEPGbyStreamId(QString streamId)
{
    return guide(QStringLiteral("get_short_epg"), std::move(streamId));
}

QCoro::Task<QList<EpgModel>> IpTvApi::getArchiveByStreamId(QString streamId)
{
    return guide(QStringLiteral("get_simple_data_table"), std::move(streamId));
}
