/*
 * Implements the value-kind tests and strict readers that the record tables build on. The is*
 * tests look only at the QVariant's stored type and never convert, so the text "5" is not a
 * number; kindOf names a kind for messages and reject turns it into a RecordFormatError.
 * optionalText and rowId each read one key of a map, objectOfBody checks depth and then parses a
 * whole answer, and textsOf maps a list item by item.
 */
#include "repository/models/record_read.h"

#include "repository/models/json_depth.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace records {

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant &value)
{
    return isInteger(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool isObject(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

bool isList(const QVariant &value)
{
    // A QStringList counts as a list as well as a QVariantList.
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

QString kindOf(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("nothing");
    // A missing key (an invalid QVariant) and a Nullptr-typed value are reported apart, as
    // "nothing" and "null".
    if (value.typeId() == QMetaType::Nullptr)
        return QStringLiteral("null");
    if (isText(value))
        return QStringLiteral("a text");
    if (isNumber(value))
        return QStringLiteral("a number");
    if (value.typeId() == QMetaType::Bool)
        return QStringLiteral("a boolean");
    if (isList(value))
        return QStringLiteral("a list");
    if (isObject(value))
        return QStringLiteral("an object");
    return QStringLiteral("a value of type %1").arg(QString::fromLatin1(value.typeName()));
}

void reject(const QString &key, const QString &expected, const QVariant &got)
{
    throw RecordFormatError(key, QStringLiteral("expected %1, got %2").arg(expected, kindOf(got)));
}

OptText optionalText(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!isText(value))
        reject(key, QStringLiteral("a text or nothing"), value);
    return value.toString();
}

std::optional<qlonglong> rowId(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (isInteger(value))
        return value.toLongLong();
    // Only Double is tried here; an integral real below 9e15 in magnitude converts exactly, so
    // 42.0 gives 42, while 42.5, NaN or 1e16 fall through to the text test and then to reject.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15)
            return static_cast<qlonglong>(number);
    }
    if (isText(value)) {
        bool ok = false;
        // Surrounding spaces are trimmed, so " 17 " gives 17; "17a" or "" fail toLongLong and end
        // in reject.
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    // reject is declared noreturn, so the function needs no return after it.
    reject(key, QStringLiteral("an integer id"), value);
}

QVariantMap objectOfBody(const QByteArray &body)
{
    // The depth check runs before parsing, so a deeply nested body is refused before Qt's parser
    // sees it.
    if (!jsonDepthAllowed(body))
        throw RecordFormatError(QStringLiteral("(answer)"),
                                QStringLiteral("nested deeper than %1 levels").arg(kMaxJsonDepth));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw RecordFormatError(QStringLiteral("(answer)"), QStringLiteral("not JSON: %1").arg(error.errorString()));
    if (!document.isObject())
        throw RecordFormatError(QStringLiteral("(answer)"), QStringLiteral("expected an object, got a list"));
    return document.object().toVariantMap();
}

QStringList textsOf(const QVariantList &items)
{
    QStringList texts;
    texts.reserve(items.size());
    // Items are not kind-checked: each one yields an entry, so the result has as many entries as
    // the list has items.
    for (const QVariant &item : items)
        texts.append(plainText(item));
    return texts;
}

} // namespace records
