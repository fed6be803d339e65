/*
 * Checks UserModel, built either from a panel's login answer plus a caller-supplied account name,
 * domain and active flag, or from a stored users row alone. On the login path every value becomes
 * text, and UserInfo and ServerInfo are kept as optional parts. toJson produces the row form,
 * where both parts become JSON text and the password is left out, and reading that row back gives
 * the same model without the password. Further slots cover the key reported for unreadable values,
 * UserInfo's standing against a given time, and serverBase.
 */
#include "models/record_fixtures.h"
#include "repository/models/user.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A login answer the way panels send it: numbers and booleans where texts belong, empty
// texts, escaped slashes and non-ASCII escapes.
const QByteArray kLoginAnswer = R"({
  "user_info": {
    "username": "jane", "password": "s3cret", "message": "Bienvenue \u00e0 bord",
    "auth": 1, "status": "Active", "exp_date": 4294967297, "is_trial": "0",
    "active_cons": 0, "created_at": "1700000000", "max_connections": "2",
    "allowed_output_formats": ["m3u8", "ts"]
  },
  "server_info": {
    "url": "panel.example", "port": 8080, "https_port": "", "server_protocol": "http",
    "rtmp_port": 25462.0, "timezone": "Europe\/Paris", "timestamp_now": 1700000123,
    "time_now": "2023-11-14 22:15:23", "process": true
  }
})";

// These are the fallbacks fromJson uses when the answer has no usable account_name or domain.
const QString kName = QStringLiteral("home");
const QString kDomain = QStringLiteral("http://panel.example");

} // namespace

class TestUserModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsLoginAnswer();
    void fallbacks_data();
    void fallbacks();
    void rowFormKeepsNoPassword();
    void rowFormOfAccountWithoutServerInfo();
    void roundTripThroughUsersRow();
    void rowWithStoredPasswordKeepsIt();
    void rejectsUnreadableValues_data();
    void rejectsUnreadableValues();
    void subscriptionStanding_data();
    void subscriptionStanding();
    void serverBase_data();
    void serverBase();
};

void TestUserModel::readsLoginAnswer()
{
    // From a login answer the id, avatar and creation time stay unset, because only a stored row
    // carries them.
    const UserModel user = UserModel::fromJson(jsonObject(kLoginAnswer), kName, kDomain, 1);

    QCOMPARE(user.id, std::nullopt);
    QCOMPARE(user.accountName, kName);
    QCOMPARE(user.domain, kDomain);
    QCOMPARE(user.active, 1);
    QCOMPARE(user.avatar, std::nullopt);
    QCOMPARE(user.createdAt, std::nullopt);

    QVERIFY(user.userInfo);
    const UserInfo &info = *user.userInfo;
    QCOMPARE(info.username, u"jane"_s);
    QCOMPARE(info.password, u"s3cret"_s);
    QCOMPARE(info.message, QString::fromUtf8("Bienvenue \xc3\xa0 bord"));
    // Numbers and booleans are kept as their text, so 1 becomes "1". 4294967297 does not fit in 32
    // bits and is still kept digit for digit.
    QCOMPARE(info.auth, u"1"_s);
    QCOMPARE(info.is_trial, u"0"_s);
    QCOMPARE(info.exp_date, u"4294967297"_s);
    QCOMPARE(info.active_cons, u"0"_s);
    QCOMPARE(info.max_connections, u"2"_s);

    QVERIFY(user.serverInfo);
    const ServerInfo &server = *user.serverInfo;
    QCOMPARE(server.port, u"8080"_s);
    // An empty https_port counts as missing, and the real 25462.0 is written without its fraction.
    QCOMPARE(server.https_port, std::nullopt);
    QCOMPARE(server.rtmp_port, u"25462"_s);
    QCOMPARE(server.timezone, u"Europe/Paris"_s);
    QCOMPARE(server.timestamp_now, u"1700000123"_s);
    QCOMPARE(server.process, u"true"_s);
}

void TestUserModel::fallbacks_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("accountName");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("active");

    // Each row gives an answer and the account name, domain and active value fromJson must end
    // with, given "home", the panel domain and 1 as fallbacks.
    QTest::newRow("nothing given") << QByteArray("{}") << kName << kDomain << 1;
    QTest::newRow("nulls") << QByteArray(R"({"account_name": null, "domain": null, "active": null})") << kName
                           << kDomain << 1;
    QTest::newRow("row values win") << QByteArray(
        R"({"account_name": "work", "domain": "https:\/\/x.tv", "active": 0})")
                                    << u"work"_s << u"https://x.tv"_s << 0;
    // The account name is kept as given; only the domain treats an empty text as missing.
    QTest::newRow("empty texts") << QByteArray(R"({"account_name": "", "domain": ""})") << QString("") << kDomain << 1;
    // A number in account_name becomes its text "42". The text "1" for active ends as 1, which
    // here equals the fallback.
    QTest::newRow("numbers") << QByteArray(R"({"account_name": 42, "active": "1"})") << u"42"_s << kDomain << 1;
}

void TestUserModel::fallbacks()
{
    QFETCH(QByteArray, json);
    const UserModel user = UserModel::fromJson(jsonObject(json), kName, kDomain, 1);
    QTEST(user.accountName, "accountName");
    QTEST(user.domain, "domain");
    QTEST(user.active, "active");
    // Without user_info or server_info keys, both parts stay unset.
    QCOMPARE(user.userInfo, std::nullopt);
    QCOMPARE(user.serverInfo, std::nullopt);
}

void TestUserModel::rowFormKeepsNoPassword()
{
    const RowMap row = UserModel::fromJson(jsonObject(kLoginAnswer), kName, kDomain, 1).toJson();

    // RowMap keeps keys in the order they were written, not sorted, so this comparison also fixes
    // the column order. id and created_at are absent from the row form.
    QCOMPARE(row.keys(), (QStringList{"user_info", "server_info", "account_name", "domain", "avatar", "active"}));
    QCOMPARE(row.value("account_name"), QVariant(kName));
    QCOMPARE(row.value("domain"), QVariant(kDomain));
    // An unset avatar is written as an invalid QVariant.
    QVERIFY(!row.value("avatar").isValid());
    QCOMPARE(row.value("active").toInt(), 1);

    // user_info is stored as JSON text. Parsing it shows the password is gone both as a key and
    // anywhere in the text, and nine of the answer's eleven user_info keys remain.
    const QJsonObject userInfo = QJsonDocument::fromJson(row.value("user_info").toString().toUtf8()).object();
    QVERIFY(!userInfo.contains("password"));
    QVERIFY(!row.value("user_info").toString().contains("s3cret"));
    QCOMPARE(userInfo.value("username").toString(), u"jane"_s);
    QVERIFY(userInfo.value("message").isString());
    QCOMPARE(userInfo.size(), 9);

    const QJsonObject serverInfo = QJsonDocument::fromJson(row.value("server_info").toString().toUtf8()).object();
    QCOMPARE(serverInfo.value("port").toString(), u"8080"_s);
    // A missing https_port is written as JSON null rather than left out.
    QVERIFY(serverInfo.value("https_port").isNull());
}

void TestUserModel::rowFormOfAccountWithoutServerInfo()
{
    const QVariantMap answer = jsonObject(R"({"user_info": {"username": "jane", "password": "p"}})");
    const RowMap row = UserModel::fromJson(answer, kName, kDomain, 1).toJson();
    // A missing part is written as the text "null". With an empty map even user_info is written
    // that way, and active 0 is kept.
    QCOMPARE(row.value("server_info"), QVariant(u"null"_s));

    const RowMap empty = UserModel::fromJson({}, kName, kDomain, 0).toJson();
    QCOMPARE(empty.value("user_info"), QVariant(u"null"_s));
    QCOMPARE(empty.value("server_info"), QVariant(u"null"_s));
}

void TestUserModel::roundTripThroughUsersRow()
{
    const UserModel saved = UserModel::fromJson(jsonObject(kLoginAnswer), kName, kDomain, 1);

    // What the database hands back for the inserted row.
    QVariantMap row = saved.toJson().toVariantMap();
    // 4294967297 needs more than 32 bits, so this checks that a 64-bit id survives the round trip.
    row.insert("id", qlonglong(4294967297));
    row.insert("active", qlonglong(1));
    row.insert("avatar", QVariant());
    row.insert("created_at", u"2024-05-01 10:00:00"_s);

    // The one-argument fromJson reads the row alone, which already carries account name, domain
    // and active.
    const UserModel read = UserModel::fromJson(row);

    UserModel expected = saved;
    expected.id = 4294967297;
    expected.createdAt = u"2024-05-01 10:00:00"_s;
    // The only differences from the saved model are what the row added and the password, which
    // toJson never wrote.
    expected.userInfo->password = std::nullopt;
    QVERIFY(read == expected);
}

void TestUserModel::rowWithStoredPasswordKeepsIt()
{
    const QVariantMap row{
        {"id", qlonglong(3)},
        {"account_name", u"old"_s},
        {"user_info", uR"({"username":"jane","password":"legacy","auth":"1"})"_s},
        {"server_info", u"null"_s},
        {"active", qlonglong(0)},
    };
    const UserModel user = UserModel::fromJson(row);
    QVERIFY(user.userInfo);
    // A row whose user_info text still holds a password keeps it when read, since only writing
    // leaves it out. The text "null" for server_info reads as an unset part.
    QCOMPARE(user.userInfo->password, u"legacy"_s);
    QCOMPARE(user.serverInfo, std::nullopt);
    QCOMPARE(user.id, 3);
}

void TestUserModel::rejectsUnreadableValues_data()
{
    QTest::addColumn<QVariantMap>("json");
    QTest::addColumn<QString>("key");

    // user_info in a row must be JSON text of an object. server_info given as a number or a list
    // is refused, and so are id and active texts that are not numbers.
    QTest::newRow("user_info not JSON") << QVariantMap{{"user_info", u"{broken"_s}} << u"user_info"_s;
    QTest::newRow("user_info JSON list") << QVariantMap{{"user_info", u"[1,2]"_s}} << u"user_info"_s;
    QTest::newRow("server_info number") << jsonObject(R"({"server_info": 5})") << u"server_info"_s;
    QTest::newRow("server_info list") << jsonObject(R"({"server_info": []})") << u"server_info"_s;
    QTest::newRow("id not a number") << jsonObject(R"({"id": "abc"})") << u"id"_s;
    QTest::newRow("active not a number") << jsonObject(R"({"active": "yes"})") << u"active"_s;
}

void TestUserModel::rejectsUnreadableValues()
{
    QFETCH(QVariantMap, json);
    QTEST(rejectedKey([&] { UserModel::fromJson(json, kName, kDomain, 1); }), "key");
}

QTEST_GUILESS_MAIN(TestUserModel)
void TestUserModel::subscriptionStanding_data()
{
    QTest::addColumn<QVariantMap>("userInfo");
    QTest::addColumn<bool>("unlimited");
    // Standing is carried as int and cast back when compared.
    QTest::addColumn<int>("standing"); // UserInfo::Standing
    using S = UserInfo::Standing;
    // "now" is 1700000000 below.
    QTest::newRow("active, future date") << QVariantMap{{"status", "Active"}, {"exp_date", "1893456000"}} << false
                                         << int(S::Active);
    // Dates are checked against the time passed to standing. 1699999999 is one second before
    // 1700000000, so the account counts as expired although its status says Active.
    QTest::newRow("active, date passed") << QVariantMap{{"status", "Active"}, {"exp_date", "1699999999"}} << false
                                         << int(S::Expired);
    // A status other than Active wins over a future date.
    QTest::newRow("expired status") << QVariantMap{{"status", "Expired"}, {"exp_date", "1893456000"}} << false
                                    << int(S::Expired);
    QTest::newRow("banned") << QVariantMap{{"status", "Banned"}} << true << int(S::Banned);
    // The status is matched regardless of case. An exp_date of 0 (number or "0"), null or missing
    // all make the account unlimited.
    QTest::newRow("disabled, any case") << QVariantMap{{"status", "disabled"}, {"exp_date", 0}} << true
                                        << int(S::Disabled);
    QTest::newRow("exp_date null") << QVariantMap{{"status", "Active"}, {"exp_date", QVariant::fromValue(nullptr)}}
                                   << true << int(S::Active);
    QTest::newRow("exp_date absent") << QVariantMap{{"status", "Active"}} << true << int(S::Active);
    // Without a status key the standing is Active.
    QTest::newRow("exp_date 0") << QVariantMap{{"exp_date", "0"}} << true << int(S::Active);
    // A numeric exp_date is read as well, and 1600000000 lies before the given time.
    QTest::newRow("exp_date number") << QVariantMap{{"exp_date", 1600000000}} << false << int(S::Expired);
}

void TestUserModel::subscriptionStanding()
{
    QFETCH(QVariantMap, userInfo);
    const UserInfo info = UserInfo::fromJson(userInfo);
    QTEST(info.unlimited(), "unlimited");
    QTEST(int(info.standing(1700000000)), "standing");
}

void TestUserModel::serverBase_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QVariantMap>("serverInfo");
    QTest::addColumn<QString>("base"); // empty: none
    // With the http protocol or none, the plain port follows the domain and https_port is ignored.
    QTest::newRow("http panel") << u"http://panel.example"_s << QVariantMap{{"port", "8080"}, {"https_port", "8443"}}
                                << u"http://panel.example:8080"_s;
    QTest::newRow("https panel: its https port")
        << u"http://panel.example"_s
        << QVariantMap{{"port", "8080"}, {"https_port", "8443"}, {"server_protocol", "https"}}
        << u"https://panel.example:8443"_s;
    // A domain reached over https keeps https and takes https_port, here the number 443, whatever
    // server_protocol says.
    QTest::newRow("reached over https, answer says http")
        << u"https://panel.example"_s << QVariantMap{{"port", "80"}, {"https_port", 443}, {"server_protocol", "http"}}
        << u"https://panel.example:443"_s;
    // When https is chosen but https_port is empty, the plain port is used instead.
    QTest::newRow("https without https port: the stored port")
        << u"https://panel.example"_s << QVariantMap{{"port", "443"}, {"https_port", ""}, {"server_protocol", "https"}}
        << u"https://panel.example:443"_s;
    // Without a port serverBase returns nothing, and value_or turns that into the empty text this
    // table uses for none.
    QTest::newRow("no port") << u"http://panel.example"_s << QVariantMap{{"url", "x"}} << QString();
}

void TestUserModel::serverBase()
{
    QFETCH(QString, domain);
    QFETCH(QVariantMap, serverInfo);
    QFETCH(QString, base);
    UserModel user;
    user.domain = domain;
    // The rest of the user stays default.
    user.serverInfo = ServerInfo::fromJson(serverInfo);
    QCOMPARE(user.serverBase().value_or(QString()), base);
}

#include "tst_user_model.moc"
