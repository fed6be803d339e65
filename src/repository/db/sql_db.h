#pragma once

#include "repository/models/row_map.h"

#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <QVariantList>
#include <QVariantMap>

#include <coroutine>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

Q_DECLARE_LOGGING_CATEGORY(lcDb)

// The clauses of a table read; an empty clause is left out.
struct ReadQuery
{
    QString where;
    QVariantList whereArgs;
    QString orderBy;
    std::optional<int> limit;
};

// The one SQLite connection of the process. It lives on a thread of its own and runs the
// work handed to it strictly in the order it was handed over; callers await the result and
// resume on their own thread, so the interface thread never waits on SQLite.
//
// The file is opened on the first piece of work (and again on the next one, for as long as
// opening fails). A failing open or statement is rethrown to the awaiting caller.
class SqlDb : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSchemaVersion = 1;

    explicit SqlDb(QString path, QObject *parent = nullptr);
    ~SqlDb() override;

    // "kelmo_db.db" in $ZENTROVA_DATA_DIR when set, else in the application data folder.
    static QString defaultPath();
    QString path() const { return m_path; }

    // Runs `work(database)` on the database thread, after everything handed over before.
    // With gcc 12, hand over a named lambda (`co_await run(std::move(work))`). Generally,
    // gcc 12 destroys temporaries inside a co_await expression twice, and rejects braced
    // lists there: every argument of an awaited call is a named object.
    template<typename Work>
    auto run(Work work) -> QCoro::Task<std::invoke_result_t<Work, SQLite::Database &>>;

    QCoro::Task<QList<QVariantMap>> readDataQuery(QString table, ReadQuery query = {});
    QCoro::Task<qint64> insertMapData(QString table, RowMap row);
    QCoro::Task<int> updateData(QString statement, QVariantList args);
    QCoro::Task<int> deleteData(QString statement, QVariantList args);
    QCoro::Task<int> deleteRowData(QString table, QStringList accountName);
    QCoro::Task<int> getCount(QString table, QString where, QVariantList args);

    // Closes the connection once the work handed over before has run; the next piece of
    // work opens the file again.
    QCoro::Task<void> close();

    // The SELECT of a table read, with its clauses; values stay in `query.whereArgs`.
    static QString selectAll(const QString &table, const ReadQuery &query);

    // Helpers for work that runs on the database thread.
    static void bindAll(SQLite::Statement &statement, const QVariantList &values, int firstIndex = 1);
    static QVariant columnValue(const SQLite::Column &column);
    static QVariantMap rowOf(SQLite::Statement &statement);
    static QList<QVariantMap> allRows(SQLite::Statement &statement);

private:
    template<typename T>
    struct Outcome
    {
        std::optional<T> value;
        std::exception_ptr error;
    };

    void post(std::function<void()> job);
    SQLite::Database &database();
    void onCreate(SQLite::Database &db);

    QString m_path;
    QThread m_thread;
    QObject *m_worker = nullptr;
    std::unique_ptr<SQLite::Database> m_db; // touched on the database thread only
};

// Awaits a QFuture like QCoro does, except that it always suspends: the caller resumes later,
// from its own event loop, never inside the call. Work that ends before the call returns (the
// database thread can be that quick) would otherwise hand its answer back before the caller
// has finished what it was doing, e.g. a list model still inside its query change.
struct FinishedLater
{
    QFuture<void> future;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> caller)
    {
        // A watcher of a future that has already finished still reports it through its
        // event loop.
        auto *watcher = new QFutureWatcher<void>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, caller] {
            watcher->deleteLater();
            caller.resume();
        });
        watcher->setFuture(future);
    }
    void await_resume() const noexcept {}
};

template<typename Work>
auto SqlDb::run(Work work) -> QCoro::Task<std::invoke_result_t<Work, SQLite::Database &>>
{
    using Result = std::invoke_result_t<Work, SQLite::Database &>;
    using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;

    // The outcome travels beside a QFuture<void>: a job that never runs (the database was
    // destroyed first) drops its promise, which finishes the future with no outcome.
    auto outcome = std::make_shared<Outcome<Stored>>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    post([this, promise, outcome, work = std::move(work)]() mutable {
        promise->start();
        try {
            if constexpr (std::is_void_v<Result>) {
                work(database());
                outcome->value = true;
            } else {
                outcome->value.emplace(work(database()));
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
        promise->finish();
    });

    // Named, not a temporary: gcc 12 destroys temporaries of a co_await expression twice.
    FinishedLater finished{future};
    co_await finished;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if (!outcome->value)
        throw std::runtime_error("the database closed before this work ran");
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome->value);
}
