#include "repository/models/user.h"

#include "repository/models/record_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

using namespace records;

namespace {

// A nested object of the account: a map as the panel sends it, or the JSON text a row keeps.
std::optional<QVariantMap> nestedObject(const QVariantMap &json, const QString &key)
{
    const QVariant value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (isObject(value))
        return value.toMap();
    if (!isText(value))
        reject(key, QStringLiteral("an object or its JSON text"), value);

    const QString text = value.toString();
    // A row written for an account without this object holds the JSON text of null.
    if (text.trimmed() == QLatin1String("null"))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw RecordFormatError(key, QStringLiteral("the text is not a JSON object"));
    return document.object().toVariantMap();
}

// The JSON text of a row map with its keys in the map's order (QJsonObject would sort
// them), so a stored row reads in the same order as the record declares its fields.
QString orderedJsonText(const RowMap &map)
{
    const auto encode = [](const QJsonValue &value) {
        // QJsonDocument writes only arrays and objects; strip the array around one value.
        const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(text.mid(1, text.size() - 2));
    };
    QStringList members;
    members.reserve(map.size());
    for (qsizetype i = 0; i < map.size(); ++i)
        members.append(encode(map.keys().at(i)) + QLatin1Char(':')
                       + encode(QJsonValue::fromVariant(map.values().at(i))));
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

int activeFlag(const QVariant &value, int fallback)
{
    if (isAbsent(value))
        return fallback;
    if (isInteger(value))
        return value.toInt();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (value.typeId() == QMetaType::Double && std::trunc(value.toDouble()) == value.toDouble())
        return static_cast<int>(value.toDouble());
    if (isText(value)) {
        bool ok = false;
        const int flag = value.toString().trimmed().toInt(&ok);
        if (ok)
            return flag;
    }
    reject(QStringLiteral("active"), QStringLiteral("an integer"), value);
}

} // namespace

UserInfo UserInfo::fromJson(const QVariantMap &json)
{
    UserInfo info;
    info.username = sanitizeString(json.value(QStringLiteral("username")));
    info.password = sanitizeString(json.value(QStringLiteral("password")));
    info.message = sanitizeString(json.value(QStringLiteral("message")));
    info.auth = sanitizeString(json.value(QStringLiteral("auth")));
    info.status = sanitizeString(json.value(QStringLiteral("status")));
    info.exp_date = sanitizeString(json.value(QStringLiteral("exp_date")));
    info.is_trial = sanitizeString(json.value(QStringLiteral("is_trial")));
    info.active_cons = sanitizeString(json.value(QStringLiteral("active_cons")));
    info.created_at = sanitizeString(json.value(QStringLiteral("created_at")));
    info.max_connections = sanitizeString(json.value(QStringLiteral("max_connections")));
    return info;
}

RowMap UserInfo::toJson() const
{
    return {
        {QStringLiteral("username"), toVariant(username)},
        {QStringLiteral("password"), toVariant(password)},
        {QStringLiteral("message"), toVariant(message)},
        {QStringLiteral("auth"), toVariant(auth)},
        {QStringLiteral("status"), toVariant(status)},
        {QStringLiteral("exp_date"), toVariant(exp_date)},
        {QStringLiteral("is_trial"), toVariant(is_trial)},
        {QStringLiteral("active_cons"), toVariant(active_cons)},
        {QStringLiteral("created_at"), toVariant(created_at)},
        {QStringLiteral("max_connections"), toVariant(max_connections)},
    };
}

ServerInfo ServerInfo::fromJson(const QVariantMap &json)
{
    ServerInfo info;
    info.url = sanitizeString(json.value(QStringLiteral("url")));
    info.port = sanitizeString(json.value(QStringLiteral("port")));
    info.https_port = sanitizeString(json.value(QStringLiteral("https_port")));
    info.server_protocol = sanitizeString(json.value(QStringLiteral("server_protocol")));
    info.rtmp_port = sanitizeString(json.value(QStringLiteral("rtmp_port")));
    info.timezone = sanitizeString(json.value(QStringLiteral("timezone")));
    info.timestamp_now = sanitizeString(json.value(QStringLiteral("timestamp_now")));
    info.time_now = sanitizeString(json.value(QStringLiteral("time_now")));
    info.process = sanitizeString(json.value(QStringLiteral("process")));
    return info;
}

RowMap ServerInfo::toJson() const
{
    return {
        {QStringLiteral("url"), toVariant(url)},
        {QStringLiteral("port"), toVariant(port)},
        {QStringLiteral("https_port"), toVariant(https_port)},
        {QStringLiteral("server_protocol"), toVariant(server_protocol)},
        {QStringLiteral("rtmp_port"), toVariant(rtmp_port)},
        {QStringLiteral("timezone"), toVariant(timezone)},
        {QStringLiteral("timestamp_now"), toVariant(timestamp_now)},
        {QStringLiteral("time_now"), toVariant(time_now)},
        {QStringLiteral("process"), toVariant(process)},
    };
}

UserModel UserModel::fromJson(const QVariantMap &json, const QString &accountName, const QString &domain, int active)
{
    UserModel user;
    if (const auto map = nestedObject(json, QStringLiteral("user_info")))
        user.userInfo = UserInfo::fromJson(*map);
    user.id = rowId(json, QStringLiteral("id"));
    if (const auto map = nestedObject(json, QStringLiteral("server_info")))
        user.serverInfo = ServerInfo::fromJson(*map);
    // The account name keys every row of the account: keep it exactly as given.
    user.accountName = textForm(json.value(QStringLiteral("account_name"))).value_or(accountName);
    user.domain = sanitizeString(json.value(QStringLiteral("domain"))).value_or(domain);
    user.avatar = sanitizeString(json.value(QStringLiteral("avatar")));
    user.active = activeFlag(json.value(QStringLiteral("active")), active);
    user.createdAt = sanitizeString(json.value(QStringLiteral("created_at")));
    return user;
}

RowMap UserModel::toJson() const
{
    QString userInfoText = QStringLiteral("null");
    if (userInfo) {
        RowMap stored;
        const RowMap all = userInfo->toJson();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all.keys().at(i) != QLatin1String("password"))
                stored.insert(all.keys().at(i), all.values().at(i));
        }
        userInfoText = orderedJsonText(stored);
    }
    const QString serverInfoText = serverInfo ? orderedJsonText(serverInfo->toJson()) : QStringLiteral("null");

    return {
        {QStringLiteral("user_info"), userInfoText},   {QStringLiteral("server_info"), serverInfoText},
        {QStringLiteral("account_name"), accountName}, {QStringLiteral("domain"), domain},
        {QStringLiteral("avatar"), toVariant(avatar)}, {QStringLiteral("active"), active},
    };
}
