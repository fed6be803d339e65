/*
 * Helpers shared by the tests. A log capture swaps the global Qt message handler and keeps every
 * message in mutex-guarded file statics, since messages may come from any thread. Other helpers
 * point data and settings at a temporary directory and empty the tables and settings between
 * tests. Some store an active account, standalone or aimed at a PanelFixture, and read it back.
 * The rest read one column of a catalogue list, search items by object name, and download the
 * whole catalogue.
 */
#include "support/test_support.h"

#include "presentation/widgets/catalogue/catalogue_list_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// These statics are shared by every LogCapture, so captures that overlap see and clear the same
// lines.
QMutex s_mutex;
QStringList s_lines;
QtMessageHandler s_forward = nullptr;

// Appends under the lock, then forwards outside it to the handler that was in place, so the normal
// log output still appears.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&s_mutex);
        s_lines.append(message);
    }
    if (s_forward)
        s_forward(type, context, message);
}
} // namespace

LogCapture::LogCapture()
{
    clear(); // only what is written while this capture lives
    // The handler that was in place is remembered, both for restoring and for forwarding.
    m_previous = qInstallMessageHandler(collect);
    s_forward = m_previous;
}

LogCapture::~LogCapture()
{
    // Puts back the handler that was in place at construction; forwarding stops.
    qInstallMessageHandler(m_previous);
    s_forward = nullptr;
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&s_mutex);
    return s_lines;
}

bool LogCapture::contains(const QString &text) const
{
    const QStringList all = lines();
    // true if any captured line contains the text as a substring.
    return std::any_of(all.begin(), all.end(), [&](const QString &line) { return line.contains(text); });
}

void LogCapture::clear()
{
    QMutexLocker lock(&s_mutex);
    s_lines.clear();
}

void useFreshDataDirectory()
{
    // Lives until the process ends; removed then.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zentrova-test-XXXXXX"));
    // The database location is read from this variable, and settings of both formats go under
    // config in the same directory.
    qputenv("ZENTROVA_DATA_DIR", dir.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZentrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZentrovaTest"));
}

#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/auth_locale.h"

#include <QCoroTask>

void clearStoredData()
{
    // Runs on the database thread and deletes every row of each listed table.
    QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        for (const char *table :
             {"channels", "categories", "users", "lives", "watching", "catalogue_counts", "epg_programmes",
              "epg_versions", "epg_imports", "epg_channels", "epg_offsets", "detail_answers"})
            db.exec(std::string("DELETE FROM ") + table);
    }));
    QSettings().clear();
}

UserModel saveActiveAccount(const QString &accountName, const QString &password)
{
    // Builds an active account (flag 1) whose user_info carries auth 1, a "user-"-prefixed
    // username and the password.
    UserModel user = UserModel::fromJson(
        QVariantMap{
            {QStringLiteral("user_info"),
             QVariantMap{{QStringLiteral("username"), QStringLiteral("user-") + accountName},
                         {QStringLiteral("password"), password},
                         {QStringLiteral("auth"), 1}}},
            {QStringLiteral("server_info"),
             QVariantMap{{QStringLiteral("url"), QStringLiteral("127.0.0.1")}, {QStringLiteral("port"), 8080}}}},
        accountName, QStringLiteral("http://127.0.0.1"), 1);
    // Logs out before saving; the value returned is the one getUser reads back, not the model
    // built here.
    QCoro::waitFor(AuthLocale::logOut());
    if (!QCoro::waitFor(AuthLocale::saveUser(user)))
        qFatal("could not store the test account");
    return *QCoro::waitFor(AuthLocale::getUser());
}

#include "repository/api/catalogue_download.h"
#include "repository/db/shared_pref.h"
#include "support/panel_fixture.h"

UserModel saveActiveAccountFor(const PanelFixture &panel, const QString &accountName,
                               const std::optional<QString> &username, const std::optional<QString> &password)
{
    // Username and password are set only when given, so a test can store an account that lacks
    // either.
    QVariantMap userInfo{{QStringLiteral("auth"), 1}};
    if (username)
        userInfo.insert(QStringLiteral("username"), *username);
    if (password)
        userInfo.insert(QStringLiteral("password"), *password);
    const QVariantMap serverInfo{{QStringLiteral("url"), QStringLiteral("127.0.0.1")},
                                 {QStringLiteral("port"), QString::number(panel.reportedPort())}};
    const UserModel user = UserModel::fromJson(
        QVariantMap{{QStringLiteral("user_info"), userInfo}, {QStringLiteral("server_info"), serverInfo}}, accountName,
        QStringLiteral("http://127.0.0.1"), 1);
    QCoro::waitFor(AuthLocale::logOut());
    if (!QCoro::waitFor(AuthLocale::saveUser(user)))
        qFatal("could not store the panel account");
    return *QCoro::waitFor(AuthLocale::getUser());
}

QStringList listedValues(CatalogueListModel *list, const char *field)
{
    // Waits the default time for loading to end; if it never does, a one-entry list makes the
    // caller's comparison fail with readable text.
    if (!QTest::qWaitFor([list] { return !list->loading(); }))
        return {QStringLiteral("never loaded")};
    // The role number is looked up by its name; an unknown name gives 0.
    const int role = list->roleNames().key(field);
    QStringList values;
    for (int row = 0; row < list->rowCount(); ++row)
        values << list->data(list->index(row), role).toString();
    return values;
}

// Tries the QObject tree first, then the visual child items, recursively, because an item can be a
// visual child without being a QObject child, as in a popup's overlay layer.
QQuickItem *findItem(QObject *root, const QString &name)
{
    if (auto *item = root->findChild<QQuickItem *>(name))
        return item;
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
    }
    return nullptr;
}

bool storeWholeCatalogue()
{
    // Stops at the first download that fails; the first-time-download flag is set only when lives,
    // movies and series all succeeded.
    const bool stored = QCoro::waitFor(CatalogueDownload::lives()) == PanelFailure::None
        && QCoro::waitFor(CatalogueDownload::movies()) == PanelFailure::None
        && QCoro::waitFor(CatalogueDownload::series()) == PanelFailure::None;
    if (stored)
        SharedPreferService::setFirstTimeDownload(true);
    return stored;
}
