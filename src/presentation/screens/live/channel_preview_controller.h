#pragma once

#include "platform/media/mpv_player.h"
#include "presentation/widgets/catalogue/catalogue_list_model.h"
#include "presentation/widgets/catalogue/category_rows.h"
#include "repository/models/channel_live.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the live TV and catch-up screens share without their pixels: the player of the
// preview, the category column, the channel column read a page at a time (shown from its
// first page on), and the channel in the preview with the list it was chosen from. A list
// is told apart from an earlier one with the same rows by its generation.
class ChannelPreviewController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QAbstractListModel *categories READ categories CONSTANT)
    Q_PROPERTY(QAbstractListModel *channels READ channels CONSTANT)
    // A channel request has produced a list: the channel column is shown from then on.
    Q_PROPERTY(bool listShown READ listShown NOTIFY listShownChanged)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY currentChanged)
    Q_PROPERTY(QVariant currentChannel READ currentChannel NOTIFY currentChanged)
    Q_PROPERTY(QString currentStreamId READ currentStreamId NOTIFY currentChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)

public:
    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    CategoryRows *categories() { return &m_categories; }
    CatalogueListModel *channels() { return &m_channels; }
    bool listShown() const { return m_listShown; }
    bool hasCurrent() const { return m_current.has_value(); }
    QVariant currentChannel() const;
    QString currentStreamId() const;
    QString currentName() const;

Q_SIGNALS:
    void playerChanged();
    void listShownChanged();
    void currentChanged();
    void parentalCodeNeeded(const QString &categoryId);
    // The preview was opened on a new stream.
    void previewOpened();

protected:
    // The category column starts with the fixed rows.
    ChannelPreviewController(QList<CategoryRows::Kind> fixedRows, QObject *parent);

    struct Current
    {
        int generation; // of the list it was chosen from
        int index;
        ChannelLive channel;
        CatalogueQuery query; // that list's
    };

    void setCurrent(std::optional<Current> current);

    QPointer<MpvPlayer> m_player;
    CategoryRows m_categories;
    CatalogueListModel m_channels;
    std::optional<Current> m_current;
    // The generation of the list the channel column shows.
    int m_listGeneration = 0;
    // The full window is on its way: a second press does not push a second page.
    bool m_openingFullScreen = false;

private:
    bool m_listShown = false;
};
