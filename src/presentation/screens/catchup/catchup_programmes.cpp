/*
 * Builds the recorded programmes of one channel for the catch-up screen. load() starts a numbered
 * request through the ProgrammeRows base. request() first reads the stored guide for the archive
 * window, and when that gives nothing it falls back to the panel's archive table and the account's
 * timezone. Every await is followed by a check that the request is still the latest, so a slow
 * answer for an earlier channel is discarded. Both paths keep only programmes that have ended.
 */
#include "presentation/screens/catchup/catchup_programmes.h"

#include "helpers/date_format.h"
#include "repository/api/iptv.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/epg_locale.h"

#include <QPointer>

#include <algorithm>

namespace {
bool markedRecorded(const QString &flag)
{
    const QString text = flag.trimmed().toLower();
    // Case and surrounding whitespace are ignored, so " TRUE " counts as recorded. "0", empty text
    // or anything else does not.
    return text == QLatin1String("1") || text == QLatin1String("true");
}
} // namespace

CatchupProgrammes::CatchupProgrammes(QObject *parent)
    : ProgrammeRows(parent)
{}

void CatchupProgrammes::load(const QString &streamId, const OptText &archiveDays)
{
    // An empty id makes no request, so the rows stay as restart left them.
    const int started = restart(!streamId.isEmpty());
    if (!streamId.isEmpty())
        request(started, streamId, archiveDays);
}

QCoro::Task<> CatchupProgrammes::request(int request, QString streamId, OptText archiveDays)
{
    QPointer self(this);
    // The stored guide first; the panel's table for a channel without one.
    const QDateTime now = QDateTime::currentDateTime();
    QList<Programme> stored;
    // Any std::exception from reading the stored guide is swallowed so that the panel's table is
    // tried instead.
    try {
        const qint64 from = archiveStart(archiveDays, now);
        const QList<XmltvProgramme> guide = co_await EpgLocale::programmesOfStream(
            streamId, from, now.toSecsSinceEpoch(), SharedPreferService::guideOffsetMinutes());
        stored = storedRecorded(guide, now);
    } catch (const std::exception &) {
        // No account, or no stored guide to read: the panel's table.
    }
    if (!self || !isCurrent(request))
        co_return;
    // An empty stored result, because there is no guide or nothing in the window has ended, also
    // falls through to the panel.
    if (!stored.isEmpty()) {
        setProgrammes(std::move(stored));
        co_return;
    }
    IpTvApi api;
    const QList<EpgModel> guide = co_await api.getArchiveByStreamId(streamId);
    if (!self || !isCurrent(request))
        co_return;
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!self || !isCurrent(request))
        co_return;
    // Without an account or its server info the zone is empty, and it is passed to
    // DateFormat::programmeMoment as it is.
    const QString zone = account && account->serverInfo ? account->serverInfo->timezone.value_or(QString()) : QString();
    // The time is read again here instead of reusing `now`, since several awaits have passed.
    setProgrammes(recorded(guide, zone, archiveDays, QDateTime::currentDateTime()));
}

QList<CatchupProgrammes::Programme> CatchupProgrammes::recorded(const QList<EpgModel> &guide, const QString &panelZone,
                                                                const OptText &archiveDays, const QDateTime &now)
{
    bool readable = false;
    const qlonglong days = archiveDays.value_or(QString()).trimmed().toLongLong(&readable);
    // With archiveDays "7" and now at noon on day 10, oldest is noon on day 3. "0", a negative or
    // an unreadable value leaves oldest invalid, which turns the age check off.
    const QDateTime oldest = readable && days > 0 ? now.addDays(-days) : QDateTime();
    QList<Programme> programmes;
    for (const EpgModel &entry : guide) {
        if (!markedRecorded(entry.has_archive))
            continue;
        Programme programme{decodeText(entry.title), decodeText(entry.description),
                            DateFormat::programmeMoment(entry.start_timestamp, entry.start, panelZone),
                            DateFormat::programmeMoment(entry.stop_timestamp, entry.end, panelZone)};
        // A programme still running, or one the archive no longer holds, cannot be played
        // from its start.
        if (!programme.start.isValid() || !programme.end.isValid() || programme.end <= programme.start
            || programme.end > now || (oldest.isValid() && programme.start < oldest))
            continue;
        programmes.append(std::move(programme));
    }
    // Newest first. The stable sort keeps the guide's order among programmes with equal starts.
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const Programme &a, const Programme &b) { return a.start > b.start; });
    return programmes;
}

// With "3" this gives now minus three days in epoch seconds. The 0 returned for other values lets
// every stored entry up to now through.
qint64 CatchupProgrammes::archiveStart(const OptText &archiveDays, const QDateTime &now)
{
    bool readable = false;
    const qlonglong days = archiveDays.value_or(QString()).trimmed().toLongLong(&readable);
    // Unreadable: as far back as the stored guide goes.
    return readable && days > 0 ? now.addDays(-days).toSecsSinceEpoch() : 0;
}

QList<CatchupProgrammes::Programme> CatchupProgrammes::storedRecorded(const QList<XmltvProgramme> &guide,
                                                                      const QDateTime &now)
{
    QList<Programme> programmes;
    for (const XmltvProgramme &entry : guide) {
        // Only what has ended can be played from its start.
        if (!entry.stop || *entry.stop > now.toSecsSinceEpoch())
            continue;
        programmes.append({entry.title, entry.description, QDateTime::fromSecsSinceEpoch(entry.start),
                           QDateTime::fromSecsSinceEpoch(*entry.stop)});
    }
    // Reverses the guide's order, so the list is newest first exactly when the stored guide comes
    // oldest first.
    std::reverse(programmes.begin(), programmes.end());
    return programmes;
}
