#pragma once

#include "presentation/screens/catchup/catchup_programmes.h"
#include "presentation/screens/live/channel_preview_controller.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

// The catch-up screen without its pixels: the categories holding archive channels, the
// archive channels of the chosen one, the channel in the preview (played through the
// panel's time shift from the moment it is started, for its whole archive depth) and the
// recorded programmes of that channel, any of which plays from its own start. Choosing the
// previewed channel again opens the full-window player in its catch-up mode; the preview
// starts afresh on the channel that page ended on.
class CatchupController : public ChannelPreviewController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CatchupProgrammes *programmes READ programmes CONSTANT)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY selectedCategoryIdChanged)
    // The current channel's row in the shown list; -1 when it came from another list.
    Q_PROPERTY(int markedRow READ markedRow NOTIFY currentChanged)
    // The recorded programme the preview plays (its row in `programmes`); -1 while the
    // channel plays from the moment it was started.
    Q_PROPERTY(int playingProgramme READ playingProgramme NOTIFY playingProgrammeChanged)

public:
    explicit CatchupController(QObject *parent = nullptr);

    CatchupProgrammes *programmes() { return &m_programmes; }
    QString selectedCategoryId() const { return m_selectedCategoryId; }
    int markedRow() const;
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
    void selectedCategoryIdChanged();
    void playingProgrammeChanged();

private:
    void setPlayingProgramme(int row);
    // Starts the current channel in the preview from now, for its archive depth.
    QCoro::Task<> startChannel();
    QCoro::Task<> startProgramme(int row);
    void openPreview(const QString &address, const QString &logLine);
    QCoro::Task<> openFullScreenAt(Current opened);
    void onFullScreenClosed(const Current &opened, const QList<ChannelLive> &list, const QVariant &result);

    CatchupProgrammes m_programmes;
    QString m_selectedCategoryId;
    int m_playingProgramme = -1;
    QString m_address;
};
