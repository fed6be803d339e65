#pragma once

#include "repository/models/user.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The accounts screen's list of stored accounts and what can be done with one: switch to
// it, delete it. The rows carry what the cards show and never the password.
class UsersController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // True until the first read of the stored accounts has answered.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        UsernameRole,
        IsTrialRole,
        MaxConnectionsRole,
        ExpiryRole, // the expiry date in the interface language, or "NULL"
        CreatedTextRole, // "dd-MMM-yyyy" of the creation time, or "NO DATE"
        ActiveRole,
    };
    Q_ENUM(Role)

    explicit UsersController(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_accounts.size()); }
    bool loading() const { return m_loading; }

    // Reads the stored accounts again; the rows are replaced when the answer arrives.
    Q_INVOKABLE void reload();
    // Deletes the account of `row` and its catalogue, then reads the list again.
    Q_INVOKABLE void deleteAccount(int row);
    // Makes the account of `row` the active one and sends the user to the splash, which
    // routes on the switch. Does not wait for the switch.
    Q_INVOKABLE void loginAccount(int row);

    // The same operations for C++ callers that want to wait for them.
    QCoro::Task<> reloadAsync();
    QCoro::Task<> deleteAccountAsync(int row);

Q_SIGNALS:
    void countChanged();
    void loadingChanged();
    // A fresh list of accounts is in the rows.
    void reloaded();

private:
    void onLanguageChanged();

    QList<UserModel> m_accounts;
    bool m_loading = true;
    // Only the answer of the latest read replaces the rows: an older read may answer later.
    quint64 m_readGeneration = 0;
};
