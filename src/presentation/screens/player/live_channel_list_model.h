#pragma once

#include "repository/models/channel_live.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The channels of the live page's side panel, in the opener's order.
class LiveChannelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { NameRole = Qt::UserRole + 1, IconRole, StreamIdRole };

    explicit LiveChannelListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {}
    void setChannels(const QList<ChannelLive> &channels);

    int rowCount(const QModelIndex &parent = {}) const override;
    // name: the channel's name, empty when it has none (the panel then names it by position).
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ChannelLive> m_channels;
};
