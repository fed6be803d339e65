#include "presentation/screens/catchup/catchup_programmes.h"

#include "helpers/date_format.h"
#include "logic/cubits/settings_cubit.h"
#include "platform/translations/app_language.h"
#include "presentation/widgets/live/epg_guide_model.h"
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
    return text == QLatin1String("1") || text == QLatin1String("true");
}
} // namespace

CatchupProgrammes::CatchupProgrammes(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(SettingsCubit::instance(), &SettingsCubit::stateChanged, this, &CatchupProgrammes::refreshTexts);
    connect(AppLanguage::instance(), &AppLanguage::languageChanged, this, &CatchupProgrammes::refreshTexts);
}

void CatchupProgrammes::load(const QString &streamId, const OptText &archiveDays)
{
    const int generation = ++m_generation;
    setProgrammes({}, false);
    setLoading(!streamId.isEmpty());
    if (!streamId.isEmpty())
        request(generation, streamId, archiveDays);
}

QCoro::Task<> CatchupProgrammes::request(int generation, QString streamId, OptText archiveDays)
{
    QPointer self(this);
    // The stored guide first; the panel's table for a channel without one.
    const QDateTime now = QDateTime::currentDateTime();
    QList<Programme> stored;
    try {
        const qint64 from = archiveStart(archiveDays, now);
        const QList<XmltvProgramme> guide = co_await EpgLocale::programmesOfStream(
            streamId, from, now.toSecsSinceEpoch(), SharedPreferService::guideOffsetMinutes());
        stored = storedRecorded(guide, now);
    } catch (const std::exception &) {
        // No account, or no stored guide to read: the panel's table.
    }
    if (!self || generation != m_generation)
        co_return;
    if (!stored.isEmpty()) {
        setLoading(false);
        setProgrammes(std::move(stored), true);
        co_return;
    }
    IpTvApi api;
    const QList<EpgModel> guide = co_await api.getArchiveByStreamId(streamId);
    if (!self || generation != m_generation)
        co_return;
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!self || generation != m_generation)
        co_return;
    const QString zone = account && account->serverInfo ? account->serverInfo->timezone.value_or(QString()) : QString();
    setLoading(false);
    setProgrammes(recorded(guide, zone, archiveDays, QDateTime::currentDateTime()), true);
}

QList<CatchupProgrammes::Programme> CatchupProgrammes::recorded(const QList<EpgModel> &guide, const QString &panelZone,
                                                                const OptText &archiveDays, const QDateTime &now)
{
    bool readable = false;
    const qlonglong days = archiveDays.value_or(QString()).trimmed().toLongLong(&readable);
    const QDateTime oldest = readable && days > 0 ? now.addDays(-days) : QDateTime();
    QList<Programme> programmes;
    for (const EpgModel &entry : guide) {
        if (!markedRecorded(entry.has_archive))
            continue;
        Programme programme{EpgGuideModel::decodeText(entry.title), EpgGuideModel::decodeText(entry.description),
                            DateFormat::programmeMoment(entry.start_timestamp, entry.start, panelZone),
                            DateFormat::programmeMoment(entry.stop_timestamp, entry.end, panelZone)};
        // A programme still running, or one the archive no longer holds, cannot be played
        // from its start.
        if (!programme.start.isValid() || !programme.end.isValid() || programme.end <= programme.start
            || programme.end > now || (oldest.isValid() && programme.start < oldest))
            continue;
        programmes.append(std::move(programme));
    }
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const Programme &a, const Programme &b) { return a.start > b.start; });
    return programmes;
}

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
    std::reverse(programmes.begin(), programmes.end());
    return programmes;
}

std::optional<CatchupProgrammes::Programme> CatchupProgrammes::at(int row) const
{
    if (row < 0 || row >= m_programmes.size())
        return std::nullopt;
    return m_programmes.at(row);
}

void CatchupProgrammes::setProgrammes(QList<Programme> programmes, bool answered)
{
    const bool counted = !m_programmes.isEmpty() || !programmes.isEmpty();
    beginResetModel();
    m_programmes = std::move(programmes);
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
    if (answered != m_answered) {
        m_answered = answered;
        Q_EMIT answeredChanged();
    }
}

void CatchupProgrammes::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void CatchupProgrammes::refreshTexts()
{
    if (!m_programmes.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {DayRole, TimeRole});
}

int CatchupProgrammes::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_programmes.size());
}

QVariant CatchupProgrammes::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Programme &programme = m_programmes.at(index.row());
    const QLocale locale = AppLanguage::instance()->locale();
    const QString clock = SettingsCubit::instance()->state().is12H ? QStringLiteral("h:mm AP")
                                                                   : QStringLiteral("HH:mm");
    switch (role) {
    case TitleRole:
        return programme.title;
    case DayRole:
        return locale.toString(programme.start.toLocalTime().date(), QStringLiteral("ddd d MMM"));
    case TimeRole:
        return locale.toString(programme.start.toLocalTime().time(), clock) + QStringLiteral(" - ")
            + locale.toString(programme.end.toLocalTime().time(), clock);
    case DescriptionRole:
        return programme.description;
    default:
        return {};
    }
}

QHash<int, QByteArray> CatchupProgrammes::roleNames() const
{
    return {{TitleRole, "title"}, {DayRole, "day"}, {TimeRole, "time"}, {DescriptionRole, "description"}};
}
