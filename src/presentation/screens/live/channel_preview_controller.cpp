/*
 * Holds the state the live and catch-up controllers share; subclasses set the channel in the
 * preview through setCurrent, and the getters read its fields, giving empty values while none is
 * chosen.
 */
#include "presentation/screens/live/channel_preview_controller.h"

ChannelPreviewController::ChannelPreviewController(QList<CategoryRows::Kind> fixedRows, QObject *parent)
    : QObject(parent)
    , m_categories(std::move(fixedRows))
    , m_channels(QStringLiteral("lives"))
{
    // listShown turns true on the channel model's first loaded page and never back, so later loads
    // emit nothing.
    connect(&m_channels, &CatalogueListModel::firstPageLoaded, this, [this] {
        if (m_listShown)
            return;
        m_listShown = true;
        Q_EMIT listShownChanged();
    });
}

void ChannelPreviewController::setPlayer(MpvPlayer *player)
{
    // The same player again emits nothing.
    if (m_player == player)
        return;
    m_player = player;
    Q_EMIT playerChanged();
}

QVariant ChannelPreviewController::currentChannel() const
{
    return m_current ? QVariant::fromValue(m_current->channel) : QVariant();
}

QString ChannelPreviewController::currentStreamId() const
{
    // A channel without a stream_id gives an empty string, the same as no current channel.
    return m_current ? m_current->channel.stream_id.value_or(QString()) : QString();
}

QString ChannelPreviewController::currentName() const
{
    return m_current ? m_current->channel.name.value_or(QString()) : QString();
}

void ChannelPreviewController::setCurrent(std::optional<Current> current)
{
    m_current = std::move(current);
    Q_EMIT currentChanged();
}
