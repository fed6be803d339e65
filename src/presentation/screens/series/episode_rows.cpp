/*
 * A list model of one season's episodes: setEpisodes replaces all rows with a model reset, and
 * data reads each role from the episode's optional info, giving empty values when it is absent.
 * Progress is looked up in WatchingCubit's series records on every read, so the constructor's
 * connection only has to report ProgressRole changed for all rows when that state moves.
 */
#include "presentation/screens/series/episode_rows.h"

#include "helpers/date_format.h"
#include "logic/cubits/watching_cubit.h"
#include "platform/translations/app_language.h"

EpisodeRows::EpisodeRows(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(WatchingCubit::instance(), &WatchingCubit::stateChanged, this, [this] {
        // Without rows, index(rowCount() - 1) would be index(-1), so nothing is emitted.
        if (!m_episodes.isEmpty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {ProgressRole});
    });
}

void EpisodeRows::setEpisodes(const QList<Episode> &episodes)
{
    beginResetModel();
    m_episodes = episodes;
    endResetModel();
}

int EpisodeRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_episodes.size());
}

QVariant EpisodeRows::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Episode &episode = m_episodes.at(index.row());
    const std::optional<InfoEpisode> &info = episode.info;
    switch (role) {
    case NumberRole:
        // Numbers count from 1 by row position, not from the episode's own data.
        return index.row() + 1;
    case TitleRole:
        return info ? info->name.value_or(QString()) : QString();
    case PlotRole:
        return info ? info->plot : QString();
    case ImageRole:
        return info ? info->movie_image : QString();
    case DurationRole:
        return info
            ? DateFormat::localDigits(DateFormat::getDurationMovie(info->duration), AppLanguage::instance()->locale())
            : QString();
    case HasInfoRole:
        return info.has_value();
    case ProgressRole:
        // Linear scan on each read; the first record with the same id wins, and an episode without
        // an id never matches.
        for (const WatchingModel &record : WatchingCubit::instance()->state().series) {
            if (!episode.id.isEmpty() && record.id == episode.id)
                return record.duration > 0 ? std::clamp(record.slideValue / record.duration, 0.0, 1.0) : 0.0;
        }
        // -1 tells the view there is no resume record, apart from a record at 0.
        return -1.0;
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeRows::roleNames() const
{
    return {{NumberRole, "number"},     {TitleRole, "title"},     {PlotRole, "plot"},        {ImageRole, "image"},
            {DurationRole, "duration"}, {HasInfoRole, "hasInfo"}, {ProgressRole, "progress"}};
}
