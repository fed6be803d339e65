#include "presentation/widgets/live/epg_guide_model.h"

#include "helpers/date_format.h"
#include "presentation/widgets/live/guide_notice.h"
#include "repository/api/iptv.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/epg_locale.h"

#include <QPointer>

EpgGuideModel::EpgGuideModel(QObject *parent)
    : ProgrammeRows(parent)
{
    // A new guide or offset moves the stored programmes this card lists.
    connect(GuideNotice::instance(), &GuideNotice::told, this, &EpgGuideModel::refresh);
}

void EpgGuideModel::setStreamId(const QString &streamId)
{
    if (streamId == m_streamId)
        return;
    m_streamId = streamId;
    Q_EMIT streamIdChanged();
    refresh();
}

void EpgGuideModel::refresh()
{
    const QString streamId = m_streamId;
    const int started = restart(!streamId.isEmpty());
    if (!streamId.isEmpty())
        request(started, streamId);
}

QCoro::Task<> EpgGuideModel::request(int request, QString streamId)
{
    QPointer self(this);
    // The stored guide first; the panel's short guide for a channel without one.
    const QList<Programme> stored = co_await storedProgrammes(streamId);
    if (!self || !isCurrent(request))
        co_return;
    if (!stored.isEmpty()) {
        setProgrammes(stored);
        co_return;
    }
    IpTvApi api;
    const QList<EpgModel> listings = co_await api.getEPGbyStreamId(streamId);
    if (!self || !isCurrent(request))
        co_return;
    // The panel's texts are in its own time zone unless it gives Unix times beside them.
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!self || !isCurrent(request))
        co_return;
    const QString zone = account && account->serverInfo ? account->serverInfo->timezone.value_or(QString()) : QString();
    QList<Programme> programmes;
    programmes.reserve(listings.size());
    for (const EpgModel &listing : listings) {
        programmes.append({decodeText(listing.title), decodeText(listing.description),
                           DateFormat::programmeMoment(listing.start_timestamp, listing.start, zone),
                           DateFormat::programmeMoment(listing.stop_timestamp, listing.end, zone)});
    }
    setProgrammes(std::move(programmes));
}

QCoro::Task<QList<ProgrammeRows::Programme>> EpgGuideModel::storedProgrammes(QString streamId)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 from = now.toSecsSinceEpoch();
    QList<XmltvProgramme> programmes;
    try {
        programmes = co_await EpgLocale::programmesOfStream(streamId, from, from + kStoredHours * 3600,
                                                            SharedPreferService::guideOffsetMinutes());
    } catch (const std::exception &) {
        co_return QList<Programme>(); // no account, or no stored guide to read
    }
    QList<Programme> shown;
    for (const XmltvProgramme &programme : std::as_const(programmes)) {
        if (shown.size() == kStoredProgrammes)
            break;
        // Shown in the device's zone; an open end is shown as the start.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(programme.start);
        shown.append({programme.title, programme.description, start,
                      programme.stop ? QDateTime::fromSecsSinceEpoch(*programme.stop) : start});
    }
    co_return shown;
}
