#pragma once

#include "repository/locale/catalogue_query.h"
#include "repository/locale/catalogue_replace.h"
#include "repository/models/channel_live.h"

#include <QCoroTask>

// The active account's live channels, in the `lives` table.
class LiveLocale
{
public:
    QCoro::Task<bool> saveLiveByCaty(QList<ChannelLive> channels);
    QCoro::Task<QList<ChannelLive>> getAllLives();
    QCoro::Task<QList<ChannelLive>> getLiveById(QString categoryId);
    QCoro::Task<QList<ChannelLive>> getLivesByName(QString text);
    QCoro::Task<QList<ChannelLive>> getCatchAll();
    QCoro::Task<QList<ChannelLive>> getCatchUpByCaty(QString categoryId);
    QCoro::Task<int> getLiveCount();

    // The whole list of one of these queries (or of a recent or favourite query of `lives`),
    // for what needs every row at once: a playlist, the full-window player's list.
    static QCoro::Task<QList<ChannelLive>> getLivesOf(CatalogueQuery query);

    // The same lists for the paged list model (same rows, same order).
    static CatalogueQuery allLivesQuery();
    static CatalogueQuery liveByIdQuery(const QString &categoryId);
    static CatalogueQuery livesByNameQuery(const QString &text);
    static CatalogueQuery catchUpByCatyQuery(const QString &categoryId);

    // What a save replaces, and the row a channel is stored as: shared with the download,
    // which writes channels while they arrive.
    static CatalogueReplace::Target replaceTarget(const QString &accountName);
    static RowMap rowOf(const ChannelLive &channel, const QString &accountName);
};
