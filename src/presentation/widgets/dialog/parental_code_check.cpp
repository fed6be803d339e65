/*
 * check marks the object busy and starts run without awaiting it. run asks the preferences about
 * the code, shows a toast for a wrong one, then clears busy and emits answered, unless this object
 * was destroyed during the wait.
 */
#include "presentation/widgets/dialog/parental_code_check.h"

#include "helpers/toast.h"
#include "repository/db/shared_pref.h"

#include <QPointer>

void ParentalCodeCheck::check(const QString &code)
{
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT busyChanged();
    run(code);
}

QCoro::Task<> ParentalCodeCheck::run(QString code)
{
    QPointer self(this);
    SharedPreferService prefs;
    const SharedPreferService::CodeAnswer answer = co_await prefs.checkParentalCode(code);
    // The toast is shown before the lifetime check, so it appears even if the dialog has gone.
    if (answer == SharedPreferService::CodeAnswer::Wrong)
        Toast::show(QStringLiteral("Wrong Code!!"));
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT busyChanged();
    // Any answer other than Accepted, Wrong included, is reported as false.
    Q_EMIT answered(answer == SharedPreferService::CodeAnswer::Accepted);
}
