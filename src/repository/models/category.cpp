/*
 * Converts a category between its record and its row or answer map through a field table. The row
 * id is read apart with rowId and is never written back, so toJson gives the row without id.
 */
#include "repository/models/category.h"

#include "repository/models/field_table.h"

using namespace records;

namespace {
const Field<CategoryModel> kFields[] = {
    plain<&CategoryModel::category_id>("category_id"), plain<&CategoryModel::category_name>("category_name"),
    plain<&CategoryModel::parent_id>("parent_id"),     plain<&CategoryModel::parental_control>("parental_control"),
    plain<&CategoryModel::is_hide>("is_hide"),
};
} // namespace

CategoryModel CategoryModel::fromJson(const QVariantMap &json)
{
    CategoryModel category;
    // Read apart from the field table, so the table never writes it out.
    category.id = rowId(json, QStringLiteral("id"));
    readFields(category, json, kFields);
    return category;
}

RowMap CategoryModel::toJson() const
{
    return writeFields(*this, kFields);
}
