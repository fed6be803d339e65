/*
 * Backs the guide settings page. The offset is read and written straight through the shared
 * preferences on each access. The account name, its guide address and the channel counts are
 * cached in members, filled by two coroutines started from the constructor. The counts are taken
 * again whenever the download state reports every download done. A changed offset or address emits
 * its signal so QML rereads the properties, and a changed offset also tells the guide notice.
 */
#include "guide_settings.h"

#include "guide_notice.h"
#include "logic/cubits/download_cubit.h"
#include "repository/api/guide_download.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/epg_locale.h"
#include "repository/locale/store_support.h"

#include <QPointer>

#include <cstdlib>

GuideSettings::GuideSettings(QObject *parent)
    : QObject(parent)
{
    // Neither coroutine is awaited; each one checks through a QPointer that the object still
    // exists before writing members, since the page may be destroyed while they wait.
    readAddress();
    count();
    DownloadCubit *download = DownloadCubit::instance();
    connect(download, &DownloadCubit::stateChanged, this, [this, download] {
        if (download->state().allDone())
            count();
    });
}

QCoro::Task<> GuideSettings::count()
{
    QPointer self(this);
    EpgLocale::Coverage coverage;
    try {
        coverage = co_await EpgLocale::coverage();
    } catch (const std::exception &) {
        co_return; // no account: nothing to count
    }
    if (!self)
        co_return;
    m_guideChannels = coverage.withGuide;
    m_liveChannels = coverage.channels;
    Q_EMIT countedChanged();
}

QCoro::Task<> GuideSettings::readAddress()
{
    QPointer self(this);
    QString account;
    try {
        account = co_await activeAccountName();
    } catch (const std::exception &) {
        co_return; // no account: nothing to set
    }
    if (!self)
        co_return;
    m_account = account;
    m_address = SharedPreferService::guideAddress(account);
    Q_EMIT addressChanged();
}

int GuideSettings::offsetMinutes() const
{
    return SharedPreferService::guideOffsetMinutes();
}

QString GuideSettings::offsetTextOf(int minutes)
{
    // Worked example: -90 gives size 90, text "1:30" and result "-1:30"; 0 gives "0:00" with no
    // sign, because the sign would otherwise be "+".
    const QString sign(QLatin1Char(minutes < 0 ? '-' : '+'));
    const int size = std::abs(minutes);
    const QString text = QStringLiteral("%1:%2").arg(size / 60).arg(size % 60, 2, 10, QLatin1Char('0'));
    return minutes == 0 ? text : sign + text;
}

QString GuideSettings::offsetText() const
{
    return offsetTextOf(offsetMinutes());
}

void GuideSettings::stepOffset(int steps)
{
    const int before = offsetMinutes();
    // The stored value is read back instead of trusting the sum, because the setter may hold it
    // within the range; at a bound nothing changes and neither the signal nor the notice follows.
    SharedPreferService::setGuideOffsetMinutes(before + steps * kStepMinutes);
    if (offsetMinutes() == before)
        return;
    Q_EMIT offsetChanged();
    GuideNotice::instance()->tell();
}

bool GuideSettings::setAddress(const QString &address)
{
    if (m_account.isEmpty())
        return false;
    // Blank text is accepted and stored as given; any other text must yield a source from
    // GuideDownload::sourceOf, otherwise nothing is written.
    if (!address.trimmed().isEmpty() && GuideDownload::sourceOf(address).isEmpty())
        return false;
    SharedPreferService::setGuideAddress(m_account, address);
    // Read back from the preferences so that m_address holds what was stored, not the raw text.
    m_address = SharedPreferService::guideAddress(m_account);
    Q_EMIT addressChanged();
    return true;
}

void GuideSettings::refresh()
{
    DownloadCubit::instance()->refreshGuide();
}
