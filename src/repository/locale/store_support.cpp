#include "repository/locale/store_support.h"

#include "repository/locale/auth_locale.h"

Q_LOGGING_CATEGORY(lcStore, "zentrova.store")

QCoro::Task<QString> activeAccountName()
{
    const std::optional<UserModel> user = co_await AuthLocale::getUser();
    if (!user)
        throw std::runtime_error("no active account");
    co_return user->accountName;
}

void logFailure(const QString &prefix, const std::exception &error)
{
    qCDebug(lcStore).noquote() << prefix + QString::fromUtf8(error.what());
}

QCoro::Task<int> countAccountRows(QString table, QString where, QVariantList args)
{
    try {
        const QString account = co_await activeAccountName();
        args.prepend(account);
        const QString condition = QStringLiteral("account_name = ?") + where;
        co_return co_await sqlDb().getCount(table, condition, args);
    } catch (const std::exception &) {
        co_return 0;
    }
}
