#pragma once

#include "repository/models/row_map.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// A live, movie or series category: an item of a category list answer or a `categories`
// row. Server items carry no marks, so a fresh category holds "null" in both, which
// counts as neither locked nor hidden.
struct CategoryModel
{
    std::optional<qlonglong> id; // row id; absent in server items
    QString category_id;
    QString category_name;
    QString parent_id;
    QString parental_control; // "1": locked behind the parental code
    QString is_hide; // "1": hidden

    static CategoryModel fromJson(const QVariantMap &json);
    // Row form without id, account_name and type: the category store adds the last two.
    RowMap toJson() const;

    bool operator==(const CategoryModel &) const = default;
};
