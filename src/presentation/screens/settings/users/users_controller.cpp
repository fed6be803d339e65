/*
 * Holds the stored accounts as a list model for the accounts screen. It is filled from the auth
 * store by a coroutine started in the constructor, and again on each reload or deletion. Each read
 * bumps a generation counter, so only the latest answer resets the rows; the loading flag drops on
 * the first answer that lands. Row data is derived on demand from the cached UserModel. A language
 * change only announces the expiry role again.
 */
#include "users_controller.h"

#include "helpers/date_format.h"
#include "logic/accounts/accounts.h"
#include "logic/blocs/auth_bloc.h"
#include "logic/cubits/settings_cubit.h"
#include "main/routes.h"
#include "platform/translations/app_language.h"
#include "repository/locale/auth_locale.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcUsers, "zentrova.screens.users")

UsersController::UsersController(QObject *parent)
    : QAbstractListModel(parent)
{
    // Month names of the expiry follow the interface language.
    connect(AppLanguage::instance(), &AppLanguage::languageChanged, this, &UsersController::onLanguageChanged);
    reload();
}

int UsersController::rowCount(const QModelIndex &parent) const
{
    // A flat list: the children of any valid index have no rows.
    return parent.isValid() ? 0 : int(m_accounts.size());
}

QVariant UsersController::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes, rows out of range and indexes with a parent before at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserModel &user = m_accounts.at(index.row());
    // A missing userInfo falls back to the local empty optional; binding the references to it
    // keeps them valid through the switch.
    const OptText none;
    const OptText &username = user.userInfo ? user.userInfo->username : none;
    const OptText &isTrial = user.userInfo ? user.userInfo->is_trial : none;
    const OptText &maxConnections = user.userInfo ? user.userInfo->max_connections : none;
    const OptText &expiry = user.userInfo ? user.userInfo->exp_date : none;
    switch (role) {
    case NameRole:
        return user.accountName;
    case UsernameRole:
        return username.value_or(QString());
    case IsTrialRole:
        // Only the exact text "1" counts as a trial; an empty value or any other text gives false.
        return isTrial == QStringLiteral("1");
    case MaxConnectionsRole:
        return maxConnections.value_or(QString());
    case ExpiryRole:
        return DateFormat::expirationDate(expiry, AppLanguage::instance()->locale());
    case CreatedTextRole:
        return DateFormat::accountNameDate(user.createdAt);
    case ActiveRole:
        // Only the stored value 1 marks the active account; any other number gives false.
        return user.active == 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> UsersController::roleNames() const
{
    return {
        {NameRole, "name"},        {UsernameRole, "username"},
        {IsTrialRole, "is_trial"}, {MaxConnectionsRole, "max_connections"},
        {ExpiryRole, "expiry"},    {CreatedTextRole, "createdText"},
        {ActiveRole, "active"},
    };
}

void UsersController::reload()
{
    reloadAsync();
}

QCoro::Task<> UsersController::reloadAsync()
{
    QPointer self(this);
    // For example, reads 1 and 2 start and read 2 answers first and fills the rows; read 1's later
    // answer finds 1 ≠ 2 and is dropped.
    const quint64 generation = ++m_readGeneration;
    AuthLocale store;
    QList<UserModel> accounts = co_await store.getAllPlaylists();
    // The page may have closed while the list was read.
    if (!self || generation != m_readGeneration)
        co_return;
    // countChanged fires only when the size differs; the reset itself already tells views to
    // redraw every row.
    const int before = count();
    beginResetModel();
    m_accounts = std::move(accounts);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
    Q_EMIT reloaded();
}

void UsersController::deleteAccount(int row)
{
    deleteAccountAsync(row);
}

QCoro::Task<> UsersController::deleteAccountAsync(int row)
{
    if (row < 0 || row >= count())
        co_return;
    QPointer self(this);
    // Copied before awaiting, since a reload may replace m_accounts while the removal runs.
    const UserModel user = m_accounts.at(row);
    // The deletion runs to its end even when the page closes meanwhile; only the redraw
    // needs the page.
    if (!co_await Accounts::remove(user)) {
        qCDebug(lcUsers).noquote() << QStringLiteral("Account not deleted; its catalogue is kept");
    }
    if (!self)
        co_return;
    // Awaited only while the controller is alive, so the caller of deleteAccountAsync resumes
    // after the rows are fresh.
    co_await reloadAsync();
}

void UsersController::loginAccount(int row)
{
    if (row < 0 || row >= count())
        return;
    // The settings cubit is told first, then the login event is queued and the router goes back to
    // the splash without waiting for the bloc.
    SettingsCubit::instance()->statusAccount();
    AuthBloc::instance()->add(AuthLoginUser{m_accounts.at(row)});
    AppRouter::instance()->pushPath(QStringLiteral("/"));
}

void UsersController::onLanguageChanged()
{
    // Nothing is announced on an empty list, where index(count() - 1) would not be a valid row.
    if (!m_accounts.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {ExpiryRole});
}
