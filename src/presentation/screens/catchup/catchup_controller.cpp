/*
 * Drives the catch-up screen. Choosing a category fills the channel list from a query, and
 * choosing a channel starts its archive in the preview and loads its recorded programmes. Choosing
 * a programme plays it from its start, and choosing the previewed channel again pushes the
 * full-live page. The paths share m_current (the channel with the list generation and query it
 * came from), m_listGeneration and m_playingProgramme. After each await the coroutines check that
 * the controller still exists and the same channel is current, so a late answer for an older
 * choice is dropped.
 */
#include "presentation/screens/catchup/catchup_controller.h"

#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/catchup_cubit.h"
#include "logic/playback/playback.h"
#include "main/routes.h"
#include "repository/locale/live_locale.h"
#include "repository/models/video_player.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCatchup, "zentrova.catchup")

CatchupController::CatchupController(QObject *parent)
    : ChannelPreviewController({}, parent)
{
    CatchupCubit *catchup = CatchupCubit::instance();
    m_categories.setCategories(catchup->state().categories);
    connect(catchup, &CatchupCubit::stateChanged, this,
            [this, catchup] { m_categories.setCategories(catchup->state().categories); });
    // The state may have been read before the stored channels arrived (at start-up, before a
    // first download or an account switch): read it again from the store at once.
    catchup->initialCatchUp();
    // The marks (hidden, locked) live in the live categories' state.
    connect(CatyBloc::instance(), &CatyBloc::stateChanged, this, &CatchupController::refresh);
}

int CatchupController::markedRow() const
{
    // Every openCategory raises m_listGeneration. A channel chosen at generation 3 therefore reads
    // -1 once the column shows generation 4's list.
    return m_current && m_current->generation == m_listGeneration ? m_current->index : -1;
}

void CatchupController::chooseCategoryRow(int row)
{
    const std::optional<CategoryModel> category = m_categories.categoryAt(row);
    if (!category)
        return;
    // The flag is text, and only exactly "1" asks for the parental code.
    if (category->parental_control == QLatin1String("1")) {
        Q_EMIT parentalCodeNeeded(category->category_id);
        return;
    }
    openCategory(category->category_id);
}

void CatchupController::openCategory(const QString &categoryId)
{
    if (!m_categories.categoryById(categoryId))
        return;
    if (m_selectedCategoryId != categoryId) {
        m_selectedCategoryId = categoryId;
        Q_EMIT selectedCategoryIdChanged();
    }
    // The preview goes on with what it plays until a channel of the new list is chosen.
    ++m_listGeneration;
    m_channels.setQuery(LiveLocale::catchUpByCatyQuery(categoryId));
    Q_EMIT currentChanged();
}

void CatchupController::chooseChannel(int row)
{
    // The rows shown while a newer list is on its way are not that list's.
    if (row < 0 || row >= m_channels.rowCount() || m_channels.replacing())
        return;
    // A second activation of the marked row opens the full window only while the channel itself
    // plays. While a recorded programme plays, the same row restarts the channel from now.
    if (markedRow() == row && m_playingProgramme < 0) {
        openFullScreenAt(*m_current);
        return;
    }
    // The generation and query are kept with the channel, so openFullScreen later reloads the list
    // it was chosen from even after the column changes.
    setCurrent(Current{m_listGeneration, row, ChannelLive::fromJson(m_channels.get(row)), m_channels.query()});
    startChannel();
}

QCoro::Task<> CatchupController::startChannel()
{
    QPointer self(this);
    // A copy taken before the await, because m_current may be replaced while the archive address
    // is fetched.
    const Current started = *m_current;
    // Reset before awaiting. If a programme is chosen meanwhile, m_playingProgramme becomes >= 0
    // and the check after the await drops the channel's stream so it cannot replace the programme.
    setPlayingProgramme(-1);
    // Without a stream id, an empty id is passed and load requests nothing.
    m_programmes.load(started.channel.stream_id.value_or(QString()), started.channel.tv_archive_duration);
    const std::optional<Playback::Archive> archive = co_await Playback::archive(started.channel);
    if (!self || !m_current || m_current->channel != started.channel || m_playingProgramme >= 0)
        co_return;
    if (!archive) {
        qCDebug(lcCatchup).noquote() << "VIDEO ERROR: the channel cannot be played";
        co_return;
    }
    openPreview(archive->address,
                QStringLiteral("LOAD VIDEO: stream %1 from %2").arg(*started.channel.stream_id, archive->startText));
}

void CatchupController::chooseProgramme(int row)
{
    if (!m_current || !m_programmes.at(row))
        return;
    startProgramme(row);
}

QCoro::Task<> CatchupController::startProgramme(int row)
{
    QPointer self(this);
    const ChannelLive channel = m_current->channel;
    // Copied before the await, because m_programmes may be reloaded for another channel while the
    // address is fetched.
    const CatchupProgrammes::Programme programme = *m_programmes.at(row);
    const std::optional<Playback::Archive> archive = co_await Playback::programme(channel, programme.start,
                                                                                  programme.end);
    if (!self || !archive || !m_current || m_current->channel != channel)
        co_return;
    // The row is marked as playing only once its address has arrived and the channel is still the
    // current one.
    setPlayingProgramme(row);
    openPreview(archive->address,
                QStringLiteral("LOAD VIDEO: stream %1 from %2").arg(*channel.stream_id, archive->startText));
}

void CatchupController::openPreview(const QString &address, const QString &logLine)
{
    // The log line names the stream and its start, never the address: it carries the
    // account's credentials.
    qCDebug(lcCatchup).noquote() << logLine;
    m_address = address;
    // With no player attached, the address is still kept and previewOpened still fires.
    if (m_player) {
        m_player->stop();
        m_player->open(address);
    }
    Q_EMIT previewOpened();
}

void CatchupController::openFullScreen()
{
    if (m_current)
        openFullScreenAt(*m_current);
}

QCoro::Task<> CatchupController::openFullScreenAt(Current opened)
{
    // Guards against a second push while the list is being read. It is cleared after the await
    // only when the controller still exists.
    if (m_openingFullScreen)
        co_return;
    m_openingFullScreen = true;
    QPointer self(this);
    qCDebug(lcCatchup).noquote() << "OPEN FULL VIDEO";
    if (m_player)
        m_player->stop();
    const QList<ChannelLive> list = co_await LiveLocale::getLivesOf(opened.query);
    if (!self)
        co_return;
    m_openingFullScreen = false;
    // The list is read again from the query and may now be shorter. A row past its end opens
    // nothing, though the guard is already cleared.
    if (opened.index >= list.size())
        co_return;
    const VideoLiveModel argument{opened.index, true, list};
    AppRouter::instance()->push(QStringLiteral("full-live"), QVariant::fromValue(argument),
                                [self, opened, list](const QVariant &result) {
                                    if (self)
                                        self->onFullScreenClosed(opened, list, result);
                                });
}

void CatchupController::onFullScreenClosed(const Current &opened, const QList<ChannelLive> &list,
                                           const QVariant &result)
{
    const int index = closedLiveIndex(result, list);
    if (index < 0)
        return; // nothing came back: the preview stays stopped
    // The channel comes from the list the full page ran on, with the original generation. It stays
    // marked only if that list is still the one shown.
    setCurrent(Current{opened.generation, index, list.at(index), opened.query});
    startChannel();
}

void CatchupController::refresh()
{
    // Only the catch-up state is read again. The stateChanged connection then refills
    // m_categories.
    CatchupCubit::instance()->initialCatchUp();
}

void CatchupController::setPlayingProgramme(int row)
{
    // Setting the same row again emits nothing.
    if (row == m_playingProgramme)
        return;
    m_playingProgramme = row;
    Q_EMIT playingProgrammeChanged();
}
