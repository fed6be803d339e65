#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The parental code dialog's question to the preferences: is this the active account's
// code (or does it become it, the account having none yet)? A wrong code is toasted
// ("Wrong Code!!").
class ParentalCodeCheck : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    bool busy() const { return m_busy; }
    // Answers by `answered`; a check asked while one runs is ignored.
    Q_INVOKABLE void check(const QString &code);

Q_SIGNALS:
    void busyChanged();
    void answered(bool accepted);

private:
    QCoro::Task<> run(QString code);

    bool m_busy = false;
};
