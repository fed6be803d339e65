/*
 * ProgrammeRows is a flat list model whose subclass calls restart() to begin a request and
 * setProgrammes() with its answer. Both go through setContent, which resets the model, re-arms the
 * on-air timer and updates count and answered. Heading, day and time texts are re-emitted when
 * settings or the language change. The on-air mark is re-emitted by a single-shot timer at each
 * programme start or end. decodeText turns Base64 UTF-8 guide text into readable text.
 */
#include "presentation/widgets/live/programme_rows.h"

#include "helpers/date_format.h"
#include "logic/cubits/settings_cubit.h"
#include "platform/translations/app_language.h"

#include <QStringDecoder>

ProgrammeRows::ProgrammeRows(QObject *parent)
    : QAbstractListModel(parent)
{
    // A settings change may switch between the 12- and 24-hour clock used by the time roles.
    connect(SettingsCubit::instance(), &SettingsCubit::stateChanged, this, &ProgrammeRows::refreshTexts);
    // The times are written in the interface language's digits and marks.
    connect(AppLanguage::instance(), &AppLanguage::languageChanged, this, &ProgrammeRows::refreshTexts);
    m_onAirTimer.setSingleShot(true);
    connect(&m_onAirTimer, &QTimer::timeout, this, &ProgrammeRows::followOnAir);
}

int ProgrammeRows::restart(bool loading)
{
    // Raising the number makes every answer still in flight for an earlier request fail isCurrent.
    ++m_request;
    // The list stays unanswered until setProgrammes delivers this request's answer.
    setContent({}, false);
    setLoading(loading);
    return m_request;
}

void ProgrammeRows::setProgrammes(QList<Programme> programmes)
{
    setLoading(false);
    setContent(std::move(programmes), true);
}

std::optional<ProgrammeRows::Programme> ProgrammeRows::at(int row) const
{
    if (row < 0 || row >= m_programmes.size())
        return std::nullopt;
    return m_programmes.at(row);
}

void ProgrammeRows::setContent(QList<Programme> programmes, bool answered)
{
    // countChanged is skipped only when the list was empty and stays empty.
    const bool counted = !m_programmes.isEmpty() || !programmes.isEmpty();
    beginResetModel();
    m_programmes = std::move(programmes);
    endResetModel();
    // Runs after the reset, so the timer follows the new list.
    followOnAir();
    if (counted)
        Q_EMIT countChanged();
    if (answered != m_answered) {
        m_answered = answered;
        Q_EMIT answeredChanged();
    }
}

void ProgrammeRows::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void ProgrammeRows::refreshTexts()
{
    // Skipped when empty, since index(rowCount() - 1) would then be invalid.
    if (!m_programmes.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {HeadingRole, DayRole, TimeRole});
}

void ProgrammeRows::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    // The on-air mark and timer are worked out again from the new clock.
    followOnAir();
}

void ProgrammeRows::followOnAir()
{
    m_onAirTimer.stop();
    if (m_programmes.isEmpty())
        return;
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), {OnAirRole});
    const QDateTime now = m_clock();
    QDateTime next;
    // Finds the earliest valid start or end after now. Example: at 20:00, with rows 19:30-20:15
    // and 20:15-21:00, next is 20:15, so the timer waits 15 min plus 1 ms.
    for (const Programme &programme : std::as_const(m_programmes)) {
        for (const QDateTime &moment : {programme.start, programme.end}) {
            if (moment.isValid() && moment > now && (!next.isValid() || moment < next))
                next = moment;
        }
    }
    if (!next.isValid())
        return;
    // A millisecond past the moment, so that the programme has started or ended by then;
    // a guide of days ahead waits in steps (a timer counts in int milliseconds).
    constexpr qint64 kLongestWait = 24LL * 3600 * 1000;
    // A boundary three days away fires after 24 h; followOnAir then runs again and waits the rest.
    m_onAirTimer.start(int(std::min(now.msecsTo(next) + 1, kLongestWait)));
}

int ProgrammeRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_programmes.size());
}

QVariant ProgrammeRows::data(const QModelIndex &index, int role) const
{
    // An index from another model, or with a parent, yields an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Programme &programme = m_programmes.at(index.row());
    // The locale and the clock setting are read on each call, so the dataChanged from refreshTexts
    // picks up new values.
    const QLocale locale = AppLanguage::instance()->locale();
    const bool is12H = SettingsCubit::instance()->state().is12H;
    switch (role) {
    case TitleRole:
        return programme.title;
    case DescriptionRole:
        return programme.description;
    case HeadingRole:
        return DateFormat::programmeTime(programme.start, is12H, locale) + QStringLiteral(" - ")
            + DateFormat::programmeTime(programme.end, is12H, locale) + QStringLiteral(" - ") + programme.title;
    case DayRole:
        // Shown in the device's zone via toLocalTime.
        return locale.toString(programme.start.toLocalTime().date(), QStringLiteral("ddd d MMM"));
    case TimeRole: {
        const QString clock = is12H ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm");
        return locale.toString(programme.start.toLocalTime().time(), clock) + QStringLiteral(" - ")
            + locale.toString(programme.end.toLocalTime().time(), clock);
    }
    case OnAirRole:
        // Reads m_clock, so a clock set through setClock decides what is on air.
        return DateFormat::programmeOnAir(programme.start, programme.end, m_clock());
    default:
        return {};
    }
}

QHash<int, QByteArray> ProgrammeRows::roleNames() const
{
    return {{TitleRole, "title"},     {DescriptionRole, "description"},
            {HeadingRole, "heading"}, {DayRole, "day"},
            {TimeRole, "time"},       {OnAirRole, "onAir"}};
}

QString ProgrammeRows::decodeText(const QString &text)
{
    // A character outside Latin-1 does not survive the round trip, so such text is returned
    // unchanged.
    const QByteArray bytes = text.toLatin1();
    if (QString::fromLatin1(bytes) != text)
        return text; // not Base64: that is ASCII
    // AbortOnBase64DecodingErrors makes any invalid Base64 give an empty result, and the text is
    // kept as it came.
    const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString readable = utf8.decode(*decoded);
    // The decoder is stateless, so hasError reflects only these bytes; invalid UTF-8 keeps the
    // original text.
    return utf8.hasError() ? text : readable;
}
