#pragma once

// Fixture helpers shared by the record tests.

#include "repository/models/record_error.h"

#include <QByteArray>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <optional>

// A JSON object text decoded the way the clients decode panel answers.
inline QVariantMap jsonObject(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("fixture is not a JSON object: %s", qPrintable(error.errorString()));
    return document.object().toVariantMap();
}

// The key a reader rejected, or "(accepted)" when it read the value.
template<typename Read>
QString rejectedKey(Read read)
{
    try {
        read();
    } catch (const RecordFormatError &error) {
        return error.key();
    }
    return QStringLiteral("(accepted)");
}

// Lets QCOMPARE print optional texts when they differ.
inline QDebug operator<<(QDebug debug, const std::optional<QString> &text)
{
    QDebugStateSaver saver(debug);
    if (text)
        debug << *text;
    else
        debug.nospace() << "(absent)";
    return debug;
}
