#pragma once

#include "repository/locale/catalogue_query.h"
#include "repository/locale/catalogue_replace.h"
#include "repository/models/channel_serie.h"

#include <QCoroTask>

// The active account's series: rows of `channels` whose stream_type is "series" or "serie".
class SerieLocale
{
public:
    QCoro::Task<bool> saveAllSeries(QList<ChannelSerie> series);
    QCoro::Task<QList<ChannelSerie>> getAllSeries();
    QCoro::Task<QList<ChannelSerie>> getSeriesByCaty(QString categoryId);
    QCoro::Task<QList<ChannelSerie>> getSeriesByName(QString text);
    QCoro::Task<int> getSeriesCount();

    // The same lists for the paged list model (same rows, same order).
    static CatalogueQuery allSeriesQuery();
    static CatalogueQuery seriesByCatyQuery(const QString &categoryId);
    static CatalogueQuery seriesByNameQuery(const QString &text);

    static CatalogueReplace::Target replaceTarget(const QString &accountName);
    static RowMap rowOf(const ChannelSerie &serie, const QString &accountName);
};
