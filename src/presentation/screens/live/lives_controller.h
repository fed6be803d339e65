#pragma once

#include "platform/media/video_output.h"
#include "presentation/screens/live/channel_preview_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The live TV screen without its pixels: which category and channel are chosen, which list
// the channel column shows, what the preview plays, and the way to the full-window player
// and back.
//
// The channel column reads its list a page at a time (`channels`); the whole list is read
// only when it must be played or handed to the full-window player. A list is told apart
// from an earlier one with the same rows by its generation: the channel in the preview is
// "the one chosen before" only in the list it was chosen from, so a channel found again by
// a search plays instead of opening the full window. The preview's own full-window action
// opens the list its channel was chosen from, also when the column shows a newer one.
class LivesController : public ChannelPreviewController
{
    Q_OBJECT
    QML_ELEMENT
    // The preview's picture of that player: handed to the full-window page while the preview
    // plays the channel the page opens on, so the stream goes on without a second request.
    Q_PROPERTY(VideoOutput *preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(bool categoriesFocused READ categoriesFocused WRITE setCategoriesFocused NOTIFY categoriesFocusedChanged)
    // The marked fixed entry: 1 "all", 2 "recent_view", 3 "favourite"; 0 after a channel
    // search; -1 while a category is marked.
    Q_PROPERTY(int selectedEntry READ selectedEntry NOTIFY selectionChanged)
    // The marked category, by its category_id (empty: none), so that the mark stays on it
    // whatever the filter lists.
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY selectionChanged)
    Q_PROPERTY(bool filterOpen READ filterOpen NOTIFY filterOpenChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)

public:
    explicit LivesController(QObject *parent = nullptr);

    VideoOutput *preview() const { return m_preview; }
    void setPreview(VideoOutput *preview);
    bool categoriesFocused() const { return m_categoriesFocused; }
    void setCategoriesFocused(bool focused);
    int selectedEntry() const { return m_selectedEntry; }
    QString selectedCategoryId() const { return m_selectedCategoryId; }
    bool filterOpen() const { return m_filterOpen; }
    int currentIndex() const { return m_current ? m_current->index : -1; }

    // After the screen's first frame: with live categories, "all" is chosen and played.
    Q_INVOKABLE void start();
    // A row of the category column activated. A locked category asks for the parental
    // code first (`parentalCodeNeeded`) and opens only through openCategory.
    Q_INVOKABLE void chooseCategoryRow(int row);
    // Opens a category that the parental code dialog let through.
    Q_INVOKABLE void openCategory(const QString &categoryId);
    Q_INVOKABLE void setFilterText(const QString &text);
    // The filter's clear action: no filter text, and the "search_1" row back.
    Q_INVOKABLE void closeFilter();
    // A row of the channel column activated: plays it, or opens the full window when it is
    // the channel chosen before.
    Q_INVOKABLE void chooseChannel(int row);
    // The preview's full-window action, for the current channel, on the list it was chosen
    // from (which a search or another category may have replaced in the column since).
    Q_INVOKABLE void openFullScreen();
    // The title bar's search: a name lists the matching channels, "" every channel; the
    // preview goes on with what it played.
    Q_INVOKABLE void search(const QString &text);

    // What the preview was last opened with and where it plays (-1: stopped). The addresses
    // carry credentials: tests only, never QML.
    QStringList playlistAddresses() const { return m_addresses; }
    int previewIndex() const { return m_previewIndex; }

Q_SIGNALS:
    void previewChanged();
    void categoriesFocusedChanged();
    void selectionChanged();
    void filterOpenChanged();

private:
    void chooseEntry(int entry, const CatalogueQuery &query);
    // Shows the query's list; with playback, plays its first channel when it arrives.
    void load(const CatalogueQuery &query, bool playback);
    QCoro::Task<> playFirst(int generation);
    QCoro::Task<> playShownAt(int generation, int index);
    QCoro::Task<> openFullScreenAt(Current opened);
    // The preview plays that channel of that list, well enough to be handed over as it is.
    bool previewPlays(const Current &opened) const;
    // The whole list the channel column shows; empty when a newer list replaced it meanwhile.
    QCoro::Task<std::optional<QList<ChannelLive>>> shownList(int generation);
    // The stream ids of that list, which are all its preview playlist needs.
    QCoro::Task<std::optional<QStringList>> shownIds(int generation);
    QCoro::Task<> initPlaylist(QStringList ids, int index, int generation);
    // The preview may play that list: the column shows it, or the current channel is from it.
    bool playable(int generation) const;
    void onFullScreenClosed(const Current &opened, const QList<ChannelLive> &list, const QVariant &result);
    void stopPreview();
    void setSelection(int entry, const QString &categoryId);

    QPointer<VideoOutput> m_preview;
    // The full-window page has the preview's player and picture.
    bool m_handedOver = false;
    // The whole of the list the channel column shows (or its stream ids) once it was read.
    std::optional<QList<ChannelLive>> m_list;
    std::optional<QStringList> m_ids;
    // The generation of the list the preview playlist was built from; 0 when none plays.
    int m_playlistGeneration = 0;
    int m_previewIndex = -1;
    QStringList m_addresses;
    bool m_categoriesFocused = true;
    int m_selectedEntry = -1;
    QString m_selectedCategoryId;
    bool m_filterOpen = false;
};
