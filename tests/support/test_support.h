#pragma once

#include "repository/models/user.h"

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

// Collects every log line written while it lives, so tests can check what was (and was
// not) logged.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    QStringList lines() const;
    bool contains(const QString &text) const;
    void clear();

private:
    QtMessageHandler m_previous;
};

// Points the database and the preferences at a fresh temporary folder for this test
// process. Call once from initTestCase(), before any store is used.
void useFreshDataDirectory();

class QObject;
class QQuickItem;
// The item of that object name under `root`, in the object tree or the visual tree
// (delegates, loaded components and popup contents hang off the visual tree only).
QQuickItem *findItem(QObject *root, const QString &name);

class CatalogueListModel;
// One field of every row a catalogue list shows, once it has stopped loading; "never
// loaded" when it does not within the usual wait.
QStringList listedValues(CatalogueListModel *list, const char *field);

// Empties the tables of the shared database and the preferences, between test cases.
void clearStoredData();

// Stores an account (password in the credential store) and makes it the only active one.
UserModel saveActiveAccount(const QString &accountName, const QString &password = QStringLiteral("secret"));

#include <QCoroTask>

// Awaits the task and tells whether it ended with an exception. (QCoro::waitFor does not
// hand exceptions on.)
template<typename T>
bool throwsError(QCoro::Task<T> task)
{
    auto attempt = [](QCoro::Task<T> awaited) -> QCoro::Task<bool> {
        try {
            co_await awaited;
            co_return false;
        } catch (...) {
            co_return true;
        }
    };
    return QCoro::waitFor(attempt(std::move(task)));
}

class PanelFixture;

// Stores the local panel's account (by default its own user name and password) as the only
// active one, with the domain and the port the panel's login reports, as a login would.
// An absent user name or password is left out of the account.
UserModel saveActiveAccountFor(const PanelFixture &panel, const QString &accountName = QStringLiteral("panel"),
                               const std::optional<QString> &username = QStringLiteral("demo"),
                               const std::optional<QString> &password = QStringLiteral("demo"));

// Downloads the active account's three lists from its panel, as the program's first download
// does, and marks that download done, so that the home screen shows the stored counts and
// downloads nothing; false when a list failed.
bool storeWholeCatalogue();
