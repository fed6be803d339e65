#pragma once

#include "helpers/helpers.h"
#include "repository/models/row_map.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// The `user_info` object of a login answer: credentials and subscription.
struct UserInfo
{
    // What the panel says of the subscription.
    enum class Standing { Active, Expired, Banned, Disabled };

    OptText username;
    OptText password;
    OptText message;
    OptText auth;
    OptText status;
    OptText exp_date; // Unix seconds, as text
    OptText is_trial; // "1" for a trial
    OptText active_cons;
    OptText created_at;
    OptText max_connections;

    static UserInfo fromJson(const QVariantMap &json);
    RowMap toJson() const;

    // An expiry date that is absent, null or 0 means the subscription never ends.
    bool unlimited() const;
    // "Expired", "Banned" and "Disabled" as the status says; an account whose status still
    // says "Active" but whose expiry lies before `nowSeconds` (Unix time) is expired too.
    Standing standing(qint64 nowSeconds) const;

    bool operator==(const UserInfo &) const = default;
};

// The `server_info` object of a login answer. Its `port` is the port of every later
// request and stream address of the account.
struct ServerInfo
{
    OptText url;
    OptText port;
    OptText https_port;
    OptText server_protocol;
    OptText rtmp_port;
    OptText timezone;
    OptText timestamp_now;
    OptText time_now;
    OptText process;

    static ServerInfo fromJson(const QVariantMap &json);
    RowMap toJson() const;

    bool operator==(const ServerInfo &) const = default;
};

// One login on one panel, read from the login answer or from a `users` row.
struct UserModel
{
    std::optional<qlonglong> id; // absent until the database assigned one
    std::optional<UserInfo> userInfo;
    std::optional<ServerInfo> serverInfo;
    QString accountName;
    QString domain; // scheme "://" host, without port or path
    OptText avatar;
    int active = 0;
    OptText createdAt;

    // `user_info` and `server_info` may be JSON text (row form) or an object (login
    // answer). The fallbacks fill what a login answer never carries.
    // Throws RecordFormatError for values of a kind the account cannot hold.
    static UserModel fromJson(const QVariantMap &json, const QString &accountName = {}, const QString &domain = {},
                              int active = 0);

    // The object of a panel's login answer (one holding a `user_info` object); nothing for
    // anything else, such as an HTML page or an M3U file that a server sent with status 200.
    static std::optional<QJsonObject> loginAnswerOf(const QByteArray &body);

    // Whether the panel is reached over https: its login says so, or it was reached so.
    bool servesHttps() const;
    // Scheme, host and port of every request and stream address of the account: the domain
    // and the reported port, or, over https, "https://", the host and the https_port (a
    // login without one keeps the port it reached in `port`). Nothing without a port.
    OptText serverBase() const;

    // The `users` row form. Holds no id nor created_at (the database assigns both) and
    // no password: the password lives in the credential store only.
    RowMap toJson() const;

    bool operator==(const UserModel &) const = default;
};
