/*
 * Holds one channel's stored-guide time offset for QML. Setting the channel id or name starts an
 * asynchronous read. step() moves the offset within the shared-preference bounds and starts a
 * write. Each read bumps a generation counter, so only the newest read's answer is applied. While
 * a read runs, the offset shows 0 with no guide. A successful write makes GuideNotice tell every
 * guide view to read again.
 */
#include "channel_guide_offset.h"

#include "guide_notice.h"
#include "guide_settings.h"
#include "logic/guide/guide.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/epg_locale.h"

#include <QPointer>

#include <algorithm>

ChannelGuideOffset::ChannelGuideOffset(QObject *parent)
    : QObject(parent)
{}

void ChannelGuideOffset::setEpgChannelId(const QString &id)
{
    // An unchanged id returns here, so no signal is sent and no read is started.
    if (id == m_epgChannelId)
        return;
    m_epgChannelId = id;
    Q_EMIT channelChanged();
    // The read task is started and not awaited; this setter returns before the answer comes.
    read();
}

void ChannelGuideOffset::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT channelChanged();
    read();
}

QString ChannelGuideOffset::text() const
{
    return GuideSettings::offsetTextOf(m_minutes);
}

QCoro::Task<> ChannelGuideOffset::read()
{
    // Lets the coroutine see, after resuming, whether the object was destroyed while it waited.
    QPointer self(this);
    // A later read increments m_generation again, so this read's answer is dropped at the check
    // below.
    const int generation = ++m_generation;
    // Cleared before waiting, so step() does nothing until this channel's answer arrives.
    m_hasGuide = false;
    m_minutes = 0;
    Q_EMIT offsetChanged();
    std::optional<int> minutes;
    // Named: gcc 12 destroys the temporaries of a co_await expression twice.
    EpgLocale::ChannelRef channel{m_epgChannelId, m_name};
    try {
        minutes = co_await EpgLocale::channelOffset(std::move(channel));
    } catch (const std::exception &) {
        co_return; // no account: no guide
    }
    // An empty answer (no stored guide) also ends here, leaving hasGuide false and minutes 0.
    if (!self || generation != m_generation || !minutes)
        co_return;
    m_hasGuide = true;
    m_minutes = *minutes;
    Q_EMIT offsetChanged();
}

void ChannelGuideOffset::step(int steps)
{
    if (!m_hasGuide)
        return;
    // If the offset is already at the maximum, step(+1) clamps back to the same value and returns
    // below without writing.
    const int minutes = std::clamp(m_minutes + steps * GuideSettings::kStepMinutes,
                                   SharedPreferService::kMinGuideOffsetMinutes,
                                   SharedPreferService::kMaxGuideOffsetMinutes);
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    Q_EMIT offsetChanged();
    // The write is not awaited, so several quick steps each start their own write.
    write(minutes);
}

QCoro::Task<> ChannelGuideOffset::write(int minutes)
{
    EpgLocale::ChannelRef channel{m_epgChannelId, m_name}; // named, as in read()
    const bool stored = co_await Guide::setChannelOffset(std::move(channel), minutes);
    // Views are only told to read again when the store reports success.
    if (stored)
        GuideNotice::instance()->tell();
}
