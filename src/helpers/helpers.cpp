/*
 * Converts decoded JSON or row values into optional texts and back: textForm chooses the text for
 * each value type, sanitizeString and plainText build on it, and toVariant turns an optional text
 * into a storable QVariant.
 */
#include "helpers/helpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

bool isAbsent(const QVariant &value)
{
    // An invalid QVariant is a missing value and a Nullptr-typed one is a JSON null; both count as
    // absent.
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

OptText textForm(const QVariant &value)
{
    if (isAbsent(value))
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        // 'g' with FloatingPointShortest gives the fewest digits that read back as the same
        // double, so 3.0 becomes "3" and 0.1 stays "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QVariantList:
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact));
    case QMetaType::QVariantMap:
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
    default:
        return value.toString();
    }
}

OptText sanitizeString(const QVariant &value)
{
    OptText text = textForm(value);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

QString plainText(const QVariant &value)
{
    return textForm(value).value_or(QStringLiteral("null"));
}

QVariant toVariant(const OptText &text)
{
    return text ? QVariant(*text) : QVariant();
}
