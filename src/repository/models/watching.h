#pragma once

#include "repository/models/row_map.h"

#include <QString>
#include <QVariantMap>

// The index is what the `watching` table stores in type_vod: never reorder.
enum class TypeVOD { movie = 0, serie = 1 };

// Where the user left a movie or an episode: a row of `watching`.
struct WatchingModel
{
    QString id; // the movie's stream_id or the episode's id
    QString url; // the played address without its credential segments; nothing plays from it
    QString title; // "NULL" when the player had none
    QString image; // "NULL" when the player had none
    TypeVOD type = TypeVOD::movie;
    double duration = 0; // seconds, as the player reported it
    double slideValue = 0; // position in seconds when the player was left
    QString accountName;

    // Throws RecordFormatError for a row of another shape.
    static WatchingModel fromJson(const QVariantMap &json);
    RowMap toMap() const;

    bool operator==(const WatchingModel &) const = default;
};
