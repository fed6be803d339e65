/*
 * Reads programme guide entries from panel answers and writes them back as rows, through one field
 * table that both directions walk. listOfAnswer checks nesting depth, parses the body, and turns
 * each object of `epg_listings` into an EpgModel through fromJson; toJson writes the same keys in
 * table order.
 */
#include "repository/models/epg.h"

#include "repository/models/field_table.h"
#include "repository/models/json_depth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace records;

namespace {
// The order of this table is the key order of the row that toJson builds.
const Field<EpgModel> kFields[] = {
    plain<&EpgModel::id>("id"),
    plain<&EpgModel::epg_id>("epg_id"),
    plain<&EpgModel::title>("title"),
    plain<&EpgModel::lang>("lang"),
    plain<&EpgModel::start>("start"),
    plain<&EpgModel::end>("end"),
    plain<&EpgModel::description>("description"),
    plain<&EpgModel::channel_id>("channel_id"),
    plain<&EpgModel::start_timestamp>("start_timestamp"),
    plain<&EpgModel::stop_timestamp>("stop_timestamp"),
    plain<&EpgModel::has_archive>("has_archive"),
};
} // namespace

EpgModel EpgModel::fromJson(const QVariantMap &json)
{
    EpgModel entry;
    readFields(entry, json, kFields);
    return entry;
}

QList<EpgModel> EpgModel::listOfAnswer(const QByteArray &body)
{
    if (!jsonDepthAllowed(body))
        return {};
    // Parse errors need no separate check: a broken body gives a null document whose object() is
    // empty, so the isArray test below returns none.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue listings = document.object().value(QStringLiteral("epg_listings"));
    if (!listings.isArray())
        return {};
    QList<EpgModel> entries;
    for (const QJsonValue &entry : listings.toArray()) {
        // A single item that is not an object empties the whole result instead of being skipped.
        if (!entry.isObject())
            return {};
        entries.append(fromJson(entry.toObject().toVariantMap()));
    }
    return entries;
}

RowMap EpgModel::toJson() const
{
    return writeFields(*this, kFields);
}
