/*
 * Lists ChannelLive values for QML. setChannels replaces the whole list with a model reset, and
 * data maps each row's optional name, icon and stream id to text, empty when it is absent. The
 * display role and the "name" role return the same text.
 */
#include "live_channel_list_model.h"

void LiveChannelListModel::setChannels(const QList<ChannelLive> &channels)
{
    beginResetModel();
    m_channels = channels;
    endResetModel();
}

int LiveChannelListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no child rows.
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant LiveChannelListModel::data(const QModelIndex &index, int role) const
{
    // Invalid or out-of-range indexes give an invalid QVariant instead of reading the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChannelLive &channel = m_channels.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return channel.name.value_or(QString());
    case IconRole:
        return channel.stream_icon.value_or(QString());
    case StreamIdRole:
        return channel.stream_id.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveChannelListModel::roleNames() const
{
    return {{NameRole, "name"}, {IconRole, "stream_icon"}, {StreamIdRole, "stream_id"}};
}
