/*
 * Tracks whether one live channel is a favourite. setChannel stores a QVariant and checks it
 * again, and every FavoritesCubit state change does the same by matching stream_id against
 * favLives. toggle only asks the cubit to add or remove the channel; the mark changes when the
 * cubit's new state comes back through refresh.
 */
#include "live_favourite_mark.h"

#include "logic/cubits/favorites_cubit.h"

LiveFavouriteMark::LiveFavouriteMark(QObject *parent)
    : QObject(parent)
{
    connect(FavoritesCubit::instance(), &FavoritesCubit::stateChanged, this, &LiveFavouriteMark::refresh);
}

void LiveFavouriteMark::setChannel(const QVariant &channel)
{
    m_channel = channel;
    emit channelChanged();
    refresh();
}

void LiveFavouriteMark::refresh()
{
    bool found = false;
    // A value that is not a ChannelLive, e.g. an empty QVariant, is never a favourite.
    if (m_channel.metaType() == QMetaType::fromType<ChannelLive>()) {
        const OptText id = m_channel.value<ChannelLive>().stream_id;
        for (const ChannelLive &live : FavoritesCubit::instance()->state().favLives) {
            if (live.stream_id == id) {
                found = true;
                break;
            }
        }
    }
    if (found == m_favourite)
        return;
    m_favourite = found;
    emit favouriteChanged();
}

void LiveFavouriteMark::toggle()
{
    // Without a channel there is nothing to add or remove.
    if (m_channel.metaType() != QMetaType::fromType<ChannelLive>())
        return;
    FavoritesCubit::instance()->addLive(m_channel.value<ChannelLive>(), !m_favourite);
}
