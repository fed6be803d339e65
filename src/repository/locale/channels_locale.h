#pragma once

#include "repository/locale/catalogue_query.h"
#include "repository/locale/catalogue_replace.h"
#include "repository/models/category.h"

#include <QCoroTask>

// The active account's categories, per type ("lives", "movies", "series"), with the two
// marks the user controls: hidden and locked behind the parental code.
class ChannelsLocale
{
public:
    // Whether a save went through, and if not the message that says why ("Error save
    // channels <type>: <error>", also logged).
    struct Saved
    {
        QString failure;
        explicit operator bool() const { return failure.isEmpty(); }
    };
    // Replaces the type's categories; on failure the previous ones stay.
    static QCoro::Task<Saved> saveChannels(QList<CategoryModel> categories, QString type);
    static QCoro::Task<QList<CategoryModel>> getCategoriesByType(QString type);
    // The first category of the account with that panel id, of any type.
    QCoro::Task<std::optional<CategoryModel>> getCategoriesById(QString categoryId);
    // The live categories holding at least one channel with catch-up, in the order of their
    // first such channel: one read, whatever the size of the catalogue.
    static QCoro::Task<QList<CategoryModel>> getCatchUpCategories();
    static QCoro::Task<QList<CategoryModel>> updateHideItem(QString type, QString rowId, QString value);
    static QCoro::Task<QList<CategoryModel>> updateParentalItem(QString type, QString rowId, QString value);

    // The categories of a type that a catalogue screen lists, in stored order: hidden ones
    // take no row; with a filter text, only those whose lower-cased name contains it.
    static CatalogueQuery shownCategoriesQuery(const QString &type, const QString &filter = {});

    static CatalogueReplace::Target replaceTarget(const QString &accountName, const QString &type);
    static RowMap rowOf(const CategoryModel &category, const QString &accountName, const QString &type);
};
