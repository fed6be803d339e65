/*
 * Runs the live TV screen's selection and preview over the paged channel model. Each load bumps
 * m_listGeneration and drops the cached whole list and ids, so every coroutine started for an
 * older list finds a mismatch after its await and stops. The preview playlist is built from the
 * shown list's stream ids by Playback::liveList and opened on the player; m_playlistGeneration and
 * m_previewIndex record what it plays. Opening the full window hands the playing preview over or
 * stops it, and the close callback resumes the preview on the channel the page ended on.
 */
#include "presentation/screens/live/lives_controller.h"

#include "logic/blocs/caty_bloc.h"
#include "logic/playback/playback.h"
#include "logic/recents/recents.h"
#include "main/routes.h"
#include "presentation/screens/player/live_preview_handover.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/models/video_player.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLives, "zentrova.live")

LivesController::LivesController(QObject *parent)
    : ChannelPreviewController(
        {CategoryRows::SearchRow, CategoryRows::AllRow, CategoryRows::RecentRow, CategoryRows::FavouriteRow}, parent)
{
    // The category column follows the live categories of the category state, now and on each
    // change.
    CatyBloc *categories = CatyBloc::instance();
    m_categories.setCategories(categories->state().lives);
    connect(categories, &CatyBloc::stateChanged, this,
            [this, categories] { m_categories.setCategories(categories->state().lives); });
}

void LivesController::setPreview(VideoOutput *preview)
{
    if (m_preview == preview)
        return;
    m_preview = preview;
    Q_EMIT previewChanged();
}

void LivesController::setCategoriesFocused(bool focused)
{
    if (m_categoriesFocused == focused)
        return;
    m_categoriesFocused = focused;
    Q_EMIT categoriesFocusedChanged();
}

void LivesController::start()
{
    // Without live categories nothing is chosen or played.
    if (CatyBloc::instance()->state().lives.isEmpty())
        return;
    // Marks entry 1 ("all") with no category, then lists and plays every live channel.
    setSelection(1, QString());
    load(LiveLocale::allLivesQuery(), true);
}

void LivesController::chooseCategoryRow(int row)
{
    if (row < 0 || row >= m_categories.rowCount())
        return;
    switch (m_categories.kindOf(row)) {
    case CategoryRows::SearchRow:
        // The search row only opens the filter; the selection and channel column stay as they are.
        if (!m_filterOpen) {
            m_filterOpen = true;
            Q_EMIT filterOpenChanged();
        }
        return;
    case CategoryRows::AllRow:
        chooseEntry(1, LiveLocale::allLivesQuery());
        return;
    case CategoryRows::RecentRow:
        chooseEntry(2, RecentLocale::recentLivesQuery());
        return;
    case CategoryRows::FavouriteRow:
        qCDebug(lcLives).noquote() << "Load Fav";
        chooseEntry(3, FavoriteLocale::livesQuery());
        return;
    case CategoryRows::RecentlyAddedRow: // not a row of the live column
        return;
    case CategoryRows::CategoryRow:
        break;
    }
    // Rows past the fixed ones are categories; one whose parental_control is "1" waits for the
    // code dialog, which comes back through openCategory.
    const std::optional<CategoryModel> category = m_categories.categoryAt(row);
    if (category->parental_control == QLatin1String("1")) {
        Q_EMIT parentalCodeNeeded(category->category_id);
        return;
    }
    openCategory(category->category_id);
}

void LivesController::openCategory(const QString &categoryId)
{
    // An id no longer among the categories opens nothing, so a stale dialog answer is ignored.
    if (!m_categories.categoryById(categoryId))
        return;
    setCategoriesFocused(true);
    // -1 marks a category rather than a fixed entry; the id keeps the mark on it whatever the
    // filter lists.
    setSelection(-1, categoryId);
    load(LiveLocale::liveByIdQuery(categoryId), true);
}

void LivesController::chooseEntry(int entry, const CatalogueQuery &query)
{
    setCategoriesFocused(true);
    setSelection(entry, QString());
    load(query, true);
}

void LivesController::setFilterText(const QString &text)
{
    // The column matches on lower case, so the text is lowered here: "News" filters as "news".
    m_categories.setFilter(text.toLower());
}

void LivesController::closeFilter()
{
    m_categories.setFilter(QString());
    if (m_filterOpen) {
        m_filterOpen = false;
        Q_EMIT filterOpenChanged();
    }
}

void LivesController::search(const QString &text)
{
    // An emptied search lists every channel again without playing and keeps the current selection.
    if (text.isEmpty()) {
        load(LiveLocale::allLivesQuery(), false);
        return;
    }
    // Entry 0 marks a search; the category id is kept so its mark is not lost.
    setSelection(0, m_selectedCategoryId);
    setCategoriesFocused(false);
    load(LiveLocale::livesByNameQuery(text), false);
}

void LivesController::load(const CatalogueQuery &query, bool playback)
{
    // Every load is a new generation: the cached whole list and ids belong to the old one and are
    // dropped before the model's query changes.
    const int generation = ++m_listGeneration;
    m_list.reset();
    m_ids.reset();
    m_channels.setQuery(query);
    if (playback)
        playFirst(generation);
}

QCoro::Task<> LivesController::playFirst(int generation)
{
    QPointer self(this);
    const std::optional<QStringList> ids = co_await shownIds(generation);
    // A list replaced before it arrived is not played: the preview follows the newest.
    if (!self || !ids)
        co_return;
    // An empty list clears the current channel and stops the preview.
    if (ids->isEmpty()) {
        setCurrent(std::nullopt);
        stopPreview();
        co_return;
    }
    // Only the first row is read, to build the current channel; the list may be replaced during
    // the read, so the generation is checked again.
    const QList<QVariantMap> first = co_await readCataloguePage(m_channels.query(), 0, 1);
    if (!self || generation != m_listGeneration || first.isEmpty())
        co_return;
    setCurrent(Current{generation, 0, ChannelLive::fromJson(first.constFirst()), m_channels.query()});
    co_await initPlaylist(*ids, 0, generation);
}

void LivesController::chooseChannel(int row)
{
    // The rows shown while a newer list is on its way are not that list's.
    if (row < 0 || row >= m_channels.rowCount() || m_channels.replacing())
        return;
    // The channel already current in the shown list, e.g. row 3 pressed twice with no load
    // between: the second press opens the full window.
    if (m_current && m_current->generation == m_listGeneration && m_current->index == row) {
        openFullScreenAt(*m_current);
        return;
    }
    const ChannelLive channel = ChannelLive::fromJson(m_channels.get(row));
    setCategoriesFocused(false);
    setCurrent(Current{m_listGeneration, row, channel, m_channels.query()});
    // The preview already plays the shown list, so it jumps within its playlist instead of
    // building a new one; the channel still counts as played.
    if (m_playlistGeneration == m_listGeneration) {
        if (m_player)
            m_player->jump(row);
        m_previewIndex = row;
        Recents::channelPlayed(channel.stream_id);
        return;
    }
    // The preview plays another list (or none): it is built from the shown one.
    playShownAt(m_listGeneration, row);
}

QCoro::Task<> LivesController::playShownAt(int generation, int index)
{
    QPointer self(this);
    const std::optional<QStringList> ids = co_await shownIds(generation);
    // An index past the ids means the list changed meanwhile; nothing is played.
    if (!self || !ids || index >= ids->size())
        co_return;
    co_await initPlaylist(*ids, index, generation);
}

void LivesController::openFullScreen()
{
    if (m_current)
        openFullScreenAt(*m_current);
}

QCoro::Task<> LivesController::openFullScreenAt(Current opened)
{
    // A second press while the first is still reading its list does nothing.
    if (m_openingFullScreen)
        co_return;
    m_openingFullScreen = true;
    QPointer self(this);
    qCDebug(lcLives).noquote() << "OPEN FULL VIDEO";
    // Anything but the page's channel playing stops now, before the page asks for its own.
    if (!previewPlays(opened))
        stopPreview();
    std::optional<QList<ChannelLive>> list;
    // While the column still shows the chosen list its cached list serves; otherwise the current
    // channel's own query is read again.
    if (opened.generation == m_listGeneration)
        list = co_await shownList(opened.generation);
    else
        list = co_await LiveLocale::getLivesOf(opened.query);
    if (!self)
        co_return;
    m_openingFullScreen = false;
    // The index is checked against the list as read now, which may be shorter than when the
    // channel was chosen.
    if (!list || opened.index >= list->size())
        co_return;
    const VideoLiveModel live{opened.index, false, *list};
    QVariant argument = QVariant::fromValue(live);
    // Checked again after the await: if the preview still plays that channel, player and picture
    // go to the page and m_handedOver is set; otherwise the preview stops.
    if (previewPlays(opened)) {
        argument = QVariant::fromValue(LivePreviewHandover{live, m_preview});
        m_handedOver = true;
    } else {
        stopPreview();
    }
    AppRouter::instance()->push(QStringLiteral("full-live"), argument,
                                [self, opened, shown = *list](const QVariant &result) {
                                    if (self)
                                        self->onFullScreenClosed(opened, shown, result);
                                });
}

bool LivesController::previewPlays(const Current &opened) const
{
    return m_player && m_preview && m_preview->player() == m_player && m_player->failure().isEmpty()
        && m_playlistGeneration == opened.generation && m_previewIndex == opened.index
        && m_player->playlistIndex() == opened.index;
}

void LivesController::onFullScreenClosed(const Current &opened, const QList<ChannelLive> &list, const QVariant &result)
{
    // Read and reset at once, so one close answers one handover.
    const bool handedBack = std::exchange(m_handedOver, false);
    const int index = closedLiveIndex(result, list);
    // A negative index, or a list that is neither shown nor the current channel's, leaves nothing
    // to resume.
    if (index < 0 || !playable(opened.generation)) {
        // Nothing came back: the preview stays stopped.
        if (handedBack)
            stopPreview();
        return;
    }
    const int generation = opened.generation;
    setCurrent(Current{generation, index, list.at(index), opened.query});
    // The handed-back player already sits on that index, so no new playlist is built.
    if (handedBack && m_player && m_player->playlistIndex() == index) {
        // The player comes back playing the page's last channel, from the same playlist.
        m_previewIndex = index;
        Recents::channelPlayed(list.at(index).stream_id);
        return;
    }
    // Otherwise the playlist is rebuilt from the list the page had, on the channel it came back
    // on.
    QStringList ids;
    ids.reserve(list.size());
    for (const ChannelLive &channel : list)
        ids << channel.stream_id.value_or(QString());
    initPlaylist(ids, index, generation);
}

QCoro::Task<std::optional<QList<ChannelLive>>> LivesController::shownList(int generation)
{
    // Returned as a copy: QCoro's return_value moves from what it is given.
    if (generation == m_listGeneration && m_list)
        co_return std::optional(*m_list);
    QPointer self(this);
    // The query is taken before the await, so the read matches the generation checked after it.
    const CatalogueQuery query = m_channels.query();
    QList<ChannelLive> list = co_await LiveLocale::getLivesOf(query);
    if (!self || generation != m_listGeneration)
        co_return std::nullopt;
    // Cached only while its generation is still the shown one.
    m_list = list;
    co_return std::optional(std::move(list));
}

QCoro::Task<std::optional<QStringList>> LivesController::shownIds(int generation)
{
    if (generation == m_listGeneration && m_ids)
        co_return std::optional(*m_ids);
    QPointer self(this);
    // Only the stream_id column is read: a list of 500 channels gives 500 ids without their other
    // fields.
    QStringList ids = co_await readCatalogueColumn(m_channels.query(), QStringLiteral("stream_id"));
    if (!self || generation != m_listGeneration)
        co_return std::nullopt;
    m_ids = ids;
    co_return std::optional(std::move(ids));
}

QCoro::Task<> LivesController::initPlaylist(QStringList ids, int index, int generation)
{
    QPointer self(this);
    const std::optional<Playback::Playlist> playlist = co_await Playback::liveList(ids, index);
    // The list may have been replaced while the playlist was resolved; one neither shown nor
    // current is dropped.
    if (!self || !playable(generation))
        co_return;
    // A playlist that could not be built stops the preview.
    if (!playlist) {
        qCDebug(lcLives).noquote() << "VIDEO ERROR: the channel cannot be played";
        stopPreview();
        co_return;
    }
    m_addresses = playlist->addresses;
    if (m_player)
        Playback::open(*m_player, *playlist);
    // Recorded even without a player; previewPlays also requires the player, so nothing is handed
    // over then.
    m_playlistGeneration = generation;
    m_previewIndex = index;
    qCDebug(lcLives).noquote() << QStringLiteral("LOAD PLAYLIST WITH INDEX: %1").arg(index);
    Q_EMIT previewOpened();
    co_await Recents::channelPlayed(ids.at(index));
}

bool LivesController::playable(int generation) const
{
    // After a search replaced the column, the list the current channel came from stays playable;
    // any other older list does not.
    return generation == m_listGeneration || (m_current && m_current->generation == generation);
}

void LivesController::stopPreview()
{
    if (m_player)
        m_player->stop();
    // Generation 0 is no list's, since load pre-increments from 0, so it marks that no playlist
    // plays.
    m_playlistGeneration = 0;
    m_previewIndex = -1;
}

void LivesController::setSelection(int entry, const QString &categoryId)
{
    // No signal when both already match.
    if (entry == m_selectedEntry && categoryId == m_selectedCategoryId)
        return;
    m_selectedEntry = entry;
    m_selectedCategoryId = categoryId;
    Q_EMIT selectionChanged();
}
