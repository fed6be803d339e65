#include "presentation/widgets/live/epg_guide_model.h"

#include "helpers/date_format.h"
#include "logic/cubits/settings_cubit.h"
#include "platform/translations/app_language.h"
#include "presentation/widgets/live/guide_notice.h"
#include "repository/api/iptv.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/epg_locale.h"

#include <QPointer>
#include <QStringDecoder>

EpgGuideModel::EpgGuideModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_is12H(SettingsCubit::instance()->state().is12H)
{
    connect(SettingsCubit::instance(), &SettingsCubit::stateChanged, this, &EpgGuideModel::onSettingsChanged);
    // The times are written in the interface language's digits and marks.
    connect(AppLanguage::instance(), &AppLanguage::languageChanged, this, [this] {
        if (!m_entries.isEmpty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {HeadingRole});
    });
    // A new guide or offset moves the stored programmes this card lists.
    connect(GuideNotice::instance(), &GuideNotice::told, this, &EpgGuideModel::refresh);
    m_onAirTimer.setSingleShot(true);
    connect(&m_onAirTimer, &QTimer::timeout, this, &EpgGuideModel::followOnAir);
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
    const int generation = ++m_generation;
    setEntries({}, false);
    if (streamId.isEmpty()) {
        if (m_loading) {
            m_loading = false;
            Q_EMIT loadingChanged();
        }
        return;
    }
    if (!m_loading) {
        m_loading = true;
        Q_EMIT loadingChanged();
    }
    request(generation, streamId);
}

QCoro::Task<> EpgGuideModel::request(int generation, QString streamId)
{
    QPointer self(this);
    // The stored guide first; the panel's short guide for a channel without one.
    const QList<Entry> stored = co_await storedEntries(streamId);
    if (!self || generation != m_generation)
        co_return;
    if (!stored.isEmpty()) {
        m_loading = false;
        Q_EMIT loadingChanged();
        setEntries(stored, true);
        co_return;
    }
    IpTvApi api;
    const QList<EpgModel> listings = co_await api.getEPGbyStreamId(streamId);
    if (!self || generation != m_generation)
        co_return;
    // The panel's texts are in its own time zone unless it gives Unix times beside them.
    const std::optional<UserModel> account = co_await AuthLocale::getUser();
    if (!self || generation != m_generation)
        co_return;
    const QString zone = account && account->serverInfo ? account->serverInfo->timezone.value_or(QString()) : QString();
    QList<Entry> entries;
    entries.reserve(listings.size());
    for (const EpgModel &listing : listings) {
        entries.append({decodeText(listing.title), decodeText(listing.description),
                        DateFormat::programmeMoment(listing.start_timestamp, listing.start, zone),
                        DateFormat::programmeMoment(listing.stop_timestamp, listing.end, zone)});
    }
    m_loading = false;
    Q_EMIT loadingChanged();
    setEntries(std::move(entries), true);
}

QCoro::Task<QList<EpgGuideModel::Entry>> EpgGuideModel::storedEntries(QString streamId)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 from = now.toSecsSinceEpoch();
    QList<XmltvProgramme> programmes;
    try {
        programmes = co_await EpgLocale::programmesOfStream(streamId, from, from + kStoredHours * 3600,
                                                            SharedPreferService::guideOffsetMinutes());
    } catch (const std::exception &) {
        co_return QList<Entry>(); // no account, or no stored guide to read
    }
    QList<Entry> entries;
    for (const XmltvProgramme &programme : std::as_const(programmes)) {
        if (entries.size() == kStoredProgrammes)
            break;
        // Shown in the device's zone; an open end is shown as the start.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(programme.start);
        entries.append({programme.title, programme.description, start,
                        programme.stop ? QDateTime::fromSecsSinceEpoch(*programme.stop) : start});
    }
    co_return entries;
}

void EpgGuideModel::setEntries(QList<Entry> entries, bool answered)
{
    const bool counted = !m_entries.isEmpty() || !entries.isEmpty();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    followOnAir();
    if (counted)
        Q_EMIT countChanged();
    if (answered != m_answered) {
        m_answered = answered;
        Q_EMIT answeredChanged();
    }
}

void EpgGuideModel::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    followOnAir();
}

void EpgGuideModel::followOnAir()
{
    m_onAirTimer.stop();
    if (m_entries.isEmpty())
        return;
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), {OnAirRole});
    const QDateTime now = m_clock();
    QDateTime next;
    for (const Entry &entry : std::as_const(m_entries)) {
        for (const QDateTime &moment : {entry.start, entry.end}) {
            if (moment.isValid() && moment > now && (!next.isValid() || moment < next))
                next = moment;
        }
    }
    if (!next.isValid())
        return;
    // A millisecond past the moment, so that the programme has started or ended by then;
    // a guide of days ahead waits in steps (a timer counts in int milliseconds).
    constexpr qint64 kLongestWait = 24LL * 3600 * 1000;
    m_onAirTimer.start(int(std::min(now.msecsTo(next) + 1, kLongestWait)));
}

void EpgGuideModel::onSettingsChanged()
{
    const bool is12H = SettingsCubit::instance()->state().is12H;
    if (is12H == m_is12H)
        return;
    m_is12H = is12H;
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {HeadingRole});
}

int EpgGuideModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant EpgGuideModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case HeadingRole: {
        const QLocale locale = AppLanguage::instance()->locale();
        return DateFormat::programmeTime(entry.start, m_is12H, locale) + QStringLiteral(" - ")
            + DateFormat::programmeTime(entry.end, m_is12H, locale) + QStringLiteral(" - ") + entry.title;
    }
    case DescriptionRole:
        return entry.description;
    case OnAirRole:
        return DateFormat::programmeOnAir(entry.start, entry.end, m_clock());
    default:
        return {};
    }
}

QHash<int, QByteArray> EpgGuideModel::roleNames() const
{
    return {{HeadingRole, "heading"}, {DescriptionRole, "description"}, {OnAirRole, "onAir"}};
}

QString EpgGuideModel::decodeText(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (QString::fromLatin1(bytes) != text)
        return text; // not Base64: that is ASCII
    const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString readable = utf8.decode(*decoded);
    return utf8.hasError() ? text : readable;
}
