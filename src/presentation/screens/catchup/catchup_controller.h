#pragma once

#include "platform/media/mpv_player.h"
#include "presentation/screens/catchup/catchup_programmes.h"
#include "presentation/widgets/live/catalogue_list_model.h"
#include "presentation/widgets/live/category_rows.h"
#include "repository/models/channel_live.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The catch-up screen without its pixels: the categories holding archive channels, the
// archive channels of the chosen one, the channel in the preview (played through the
// panel's time shift from the moment it is started, for its whole archive depth) and the
// recorded programmes of that channel, any of which plays from its own start. Choosing the
// previewed channel again opens the full-window player in its catch-up mode; the preview
// starts afresh on the channel that page ended on.
class CatchupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QAbstractListModel *categories READ categories CONSTANT)
    Q_PROPERTY(QAbstractListModel *channels READ channels CONSTANT)
    Q_PROPERTY(CatchupProgrammes *programmes READ programmes CONSTANT)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY selectedCategoryIdChanged)
    // A channel request has produced a list: the channel column is shown from then on.
    Q_PROPERTY(bool listShown READ listShown NOTIFY listShownChanged)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    // The current channel's row in the shown list; -1 when it came from another list.
    Q_PROPERTY(int markedRow READ markedRow NOTIFY currentChanged)
    Q_PROPERTY(QVariant currentChannel READ currentChannel NOTIFY currentChanged)
    Q_PROPERTY(QString currentStreamId READ currentStreamId NOTIFY currentChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
    // The recorded programme the preview plays (its row in `programmes`); -1 while the
    // channel plays from the moment it was started.
    Q_PROPERTY(int playingProgramme READ playingProgramme NOTIFY playingProgrammeChanged)

public:
    explicit CatchupController(QObject *parent = nullptr);

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    CategoryRows *categories() { return &m_categories; }
    CatalogueListModel *channels() { return &m_channels; }
    CatchupProgrammes *programmes() { return &m_programmes; }
    QString selectedCategoryId() const { return m_selectedCategoryId; }
    bool listShown() const { return m_listShown; }
    bool hasCurrent() const { return m_current.has_value(); }
    int markedRow() const;
    QVariant currentChannel() const;
    QString currentStreamId() const;
    QString currentName() const;
    int playingProgramme() const { return m_playingProgramme; }

    // A row of the category column activated. A locked category asks for the parental
    // code first (`parentalCodeNeeded`) and opens only through openCategory.
    Q_INVOKABLE void chooseCategoryRow(int row);
    // Lists the archive channels of a category (one the parental code let through).
    Q_INVOKABLE void openCategory(const QString &categoryId);
    // A row of the channel column activated: starts it in the preview, or opens the full
    // window when it is the channel in the preview.
    Q_INVOKABLE void chooseChannel(int row);
    // A recorded programme of the current channel activated: plays it from its start.
    Q_INVOKABLE void chooseProgramme(int row);
    // The preview's full-window action, for the current channel, on the list it was chosen
    // from (the column may show another category's since).
    Q_INVOKABLE void openFullScreen();
    // The title bar's refresh: the categories are read again; the rest stays.
    Q_INVOKABLE void refresh();

    // The address the preview was last opened with. It carries credentials: tests only,
    // never QML.
    QString previewAddress() const { return m_address; }

Q_SIGNALS:
    void playerChanged();
    void selectedCategoryIdChanged();
    void listShownChanged();
    void currentChanged();
    void playingProgrammeChanged();
    void parentalCodeNeeded(const QString &categoryId);
    // The preview was opened on a new address.
    void previewOpened();

private:
    struct Current
    {
        int generation; // of the list it was chosen from
        int index;
        ChannelLive channel;
        CatalogueQuery query; // that list's
    };

    void setCurrent(std::optional<Current> current);
    void setPlayingProgramme(int row);
    // Starts the current channel in the preview from now, for its archive depth.
    QCoro::Task<> startChannel();
    QCoro::Task<> startProgramme(int row);
    void openPreview(const QString &address, const QString &logLine);
    QCoro::Task<> openFullScreenAt(Current opened);
    void onFullScreenClosed(const Current &opened, const QList<ChannelLive> &list, const QVariant &result);

    QPointer<MpvPlayer> m_player;
    CategoryRows m_categories;
    CatalogueListModel m_channels;
    CatchupProgrammes m_programmes;
    QString m_selectedCategoryId;
    int m_listGeneration = 0;
    bool m_listShown = false;
    std::optional<Current> m_current;
    int m_playingProgramme = -1;
    QString m_address;
    // The full window is on its way: a second press does not push a second page.
    bool m_openingFullScreen = false;
};
