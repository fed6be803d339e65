#include "repository/models/category.h"

#include "helpers/helpers.h"
#include "repository/models/record_read.h"

CategoryModel CategoryModel::fromJson(const QVariantMap &json)
{
    CategoryModel category;
    category.id = records::rowId(json, QStringLiteral("id"));
    category.category_id = plainText(json.value(QStringLiteral("category_id")));
    category.category_name = plainText(json.value(QStringLiteral("category_name")));
    category.parent_id = plainText(json.value(QStringLiteral("parent_id")));
    category.parental_control = plainText(json.value(QStringLiteral("parental_control")));
    category.is_hide = plainText(json.value(QStringLiteral("is_hide")));
    return category;
}

RowMap CategoryModel::toJson() const
{
    return {
        {QStringLiteral("category_id"), category_id}, {QStringLiteral("category_name"), category_name},
        {QStringLiteral("parent_id"), parent_id},     {QStringLiteral("parental_control"), parental_control},
        {QStringLiteral("is_hide"), is_hide},
    };
}
