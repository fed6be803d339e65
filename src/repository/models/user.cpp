/*
 * Builds account records from either a panel's login answer or a stored `users` row, and writes
 * the row form back. Tables of fields drive UserInfo and ServerInfo. The UserModel table takes its
 * nested objects either as maps from the panel or as JSON text from a row, and writes them back as
 * JSON text in declaration order, without the password. fromJson sets the caller's fallbacks
 * before the table is read, so keys that are absent keep them. standing, unlimited, servesHttps
 * and serverBase derive the subscription state and the request address from what was read.
 */
#include "repository/models/user.h"

#include "repository/models/field_table.h"
#include "repository/models/json_depth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

using namespace records;

namespace {

const Field<UserInfo> kUserInfoFields[] = {
    sanitized<&UserInfo::username>("username"),     sanitized<&UserInfo::password>("password"),
    sanitized<&UserInfo::message>("message"),       sanitized<&UserInfo::auth>("auth"),
    sanitized<&UserInfo::status>("status"),         sanitized<&UserInfo::exp_date>("exp_date"),
    sanitized<&UserInfo::is_trial>("is_trial"),     sanitized<&UserInfo::active_cons>("active_cons"),
    sanitized<&UserInfo::created_at>("created_at"), sanitized<&UserInfo::max_connections>("max_connections"),
};

const Field<ServerInfo> kServerInfoFields[] = {
    sanitized<&ServerInfo::url>("url"),
    sanitized<&ServerInfo::port>("port"),
    sanitized<&ServerInfo::https_port>("https_port"),
    sanitized<&ServerInfo::server_protocol>("server_protocol"),
    sanitized<&ServerInfo::rtmp_port>("rtmp_port"),
    sanitized<&ServerInfo::timezone>("timezone"),
    sanitized<&ServerInfo::timestamp_now>("timestamp_now"),
    sanitized<&ServerInfo::time_now>("time_now"),
    sanitized<&ServerInfo::process>("process"),
};

// A nested object of the account: a map as the panel sends it, or the JSON text a row keeps.
std::optional<QVariantMap> nestedObject(const QVariant &value, const QString &key)
{
    // The checks run in order: an absent value gives nothing, a map is used as it is, any kind
    // other than text is rejected, and only then is a text parsed.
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
    const QByteArray utf8 = text.toUtf8();
    QJsonParseError error;
    // A text nested deeper than jsonDepthAllowed permits is never handed to the parser. The empty
    // document then fails the object check and the read throws.
    const QJsonDocument document = jsonDepthAllowed(utf8) ? QJsonDocument::fromJson(utf8, &error) : QJsonDocument();
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw RecordFormatError(key, QStringLiteral("the text is not a JSON object"));
    return document.object().toVariantMap();
}

// The JSON text of a row map with its keys in the map's order (QJsonObject would sort
// them), so a stored row reads in the same order as the record declares its fields.
QString orderedJsonText(const RowMap &map)
{
    // Wrapping one value in an array lets QJsonDocument encode it. For example, "a" becomes ["a"],
    // and mid(1, size - 2) keeps "a" with its quotes, while 5 becomes [5] and then 5.
    const auto encode = [](const QJsonValue &value) {
        // QJsonDocument writes only arrays and objects; strip the array around one value.
        const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(text.mid(1, text.size() - 2));
    };
    QStringList members;
    members.reserve(map.size());
    // Each key and value are taken at the same index, so the pairs stay aligned. A map holding b
    // then a is written as {"b":…,"a":…}, with no sorting.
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

// The `users` row form; id and created_at are the database's own and read apart.
const Field<UserModel> kUserFields[] = {
    {"user_info",
     [](UserModel &user, const QVariant &value, const QString &key) {
         // An absent value or the text "null" leaves userInfo unset.
         if (const auto map = nestedObject(value, key))
             user.userInfo = UserInfo::fromJson(*map);
     },
     [](const UserModel &user) {
         // The password lives in the credential store only.
         if (!user.userInfo)
             return QVariant(QStringLiteral("null"));
         // Every key except the password is copied, in the order UserInfo declares its fields.
         RowMap stored;
         const RowMap all = user.userInfo->toJson();
         for (qsizetype i = 0; i < all.size(); ++i) {
             if (all.keys().at(i) != QLatin1String("password"))
                 stored.insert(all.keys().at(i), all.values().at(i));
         }
         return QVariant(orderedJsonText(stored));
     }},
    {"server_info",
     [](UserModel &user, const QVariant &value, const QString &key) {
         if (const auto map = nestedObject(value, key))
             user.serverInfo = ServerInfo::fromJson(*map);
     },
     [](const UserModel &user) {
         // The text "null" written here is the same text nestedObject reads back as "no object",
         // so an account without server_info keeps none when the row is read back.
         return QVariant(user.serverInfo ? orderedJsonText(user.serverInfo->toJson()) : QStringLiteral("null"));
     }},
    // The account name keys every row of the account: kept exactly as given.
    {"account_name",
     [](UserModel &user, const QVariant &value, const QString &) {
         // When the value has no text form, the account name given to fromJson stays.
         user.accountName = textForm(value).value_or(user.accountName);
     },
     [](const UserModel &user) { return QVariant(user.accountName); }},
    {"domain",
     [](UserModel &user, const QVariant &value, const QString &) {
         // As with the account name, a value that does not sanitize to a text keeps the domain
         // given to fromJson.
         user.domain = sanitizeString(value).value_or(user.domain);
     },
     [](const UserModel &user) { return QVariant(user.domain); }},
    sanitized<&UserModel::avatar>("avatar"),
    {"active",
     [](UserModel &user, const QVariant &value, const QString &) { user.active = activeFlag(value, user.active); },
     [](const UserModel &user) { return QVariant(user.active); }},
};

} // namespace

UserInfo UserInfo::fromJson(const QVariantMap &json)
{
    UserInfo info;
    readFields(info, json, kUserInfoFields);
    return info;
}

RowMap UserInfo::toJson() const
{
    return writeFields(*this, kUserInfoFields);
}

// An exp_date of "0" or "0.0" counts as unlimited. A text that is not a number, such as "soon",
// counts as limited.
bool UserInfo::unlimited() const
{
    if (!exp_date || exp_date->trimmed() == QLatin1String("null"))
        return true;
    bool number = false;
    const double seconds = exp_date->trimmed().toDouble(&number);
    return number && seconds == 0;
}

// The status is checked first and without regard to case, so "banned" wins over any expiry. Only
// after that does the expiry date decide.
UserInfo::Standing UserInfo::standing(qint64 nowSeconds) const
{
    const QString said = status.value_or(QString()).trimmed();
    if (said.compare(QLatin1String("Banned"), Qt::CaseInsensitive) == 0)
        return Standing::Banned;
    if (said.compare(QLatin1String("Disabled"), Qt::CaseInsensitive) == 0)
        return Standing::Disabled;
    if (said.compare(QLatin1String("Expired"), Qt::CaseInsensitive) == 0)
        return Standing::Expired;
    if (unlimited())
        return Standing::Active;
    bool number = false;
    // exp_date is present here, because unlimited() returned false. An expiry that does not parse
    // as an integer, such as "1.5e9", leaves the account Active. With exp_date "1000" and
    // nowSeconds 2000, the account is Expired.
    const qlonglong expiry = exp_date->trimmed().toLongLong(&number);
    return number && expiry < nowSeconds ? Standing::Expired : Standing::Active;
}

ServerInfo ServerInfo::fromJson(const QVariantMap &json)
{
    ServerInfo info;
    readFields(info, json, kServerInfoFields);
    return info;
}

RowMap ServerInfo::toJson() const
{
    return writeFields(*this, kServerInfoFields);
}

std::optional<QJsonObject> UserModel::loginAnswerOf(const QByteArray &body)
{
    // The depth check runs before QJsonDocument parses the body.
    if (!jsonDepthAllowed(body))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || !document.object().value(QStringLiteral("user_info")).isObject())
        return std::nullopt;
    return document.object();
}

UserModel UserModel::fromJson(const QVariantMap &json, const QString &accountName, const QString &domain, int active)
{
    // The fallbacks first: the fields below keep them when the map has no value of its own.
    UserModel user;
    user.accountName = accountName;
    user.domain = domain;
    user.active = active;
    // The id is read outside the table, so toJson never writes it.
    user.id = rowId(json, QStringLiteral("id"));
    readFields(user, json, kUserFields);
    // created_at is likewise read apart from the table and is absent from the row form.
    user.createdAt = sanitizeString(json.value(QStringLiteral("created_at")));
    return user;
}

bool UserModel::servesHttps() const
{
    const bool answerSays = serverInfo && serverInfo->server_protocol
        && serverInfo->server_protocol->trimmed().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    return answerSays || domain.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

OptText UserModel::serverBase() const
{
    if (!serverInfo)
        return std::nullopt;
    // The host starts after "://". A domain without a scheme never takes the https branch and goes
    // straight to `port`.
    const qsizetype hostStart = domain.indexOf(QLatin1String("://"));
    if (servesHttps() && serverInfo->https_port && hostStart >= 0)
        return QStringLiteral("https://") + domain.mid(hostStart + 3) + u':' + *serverInfo->https_port;
    if (!serverInfo->port)
        return std::nullopt;
    return domain + u':' + *serverInfo->port;
}

RowMap UserModel::toJson() const
{
    return writeFields(*this, kUserFields);
}
