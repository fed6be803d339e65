/*
 * Checks how SettingsModel reads a settings answer and writes it back. It reads either raw bytes
 * through fromJsonBytes or an already parsed map through fromJson, and writes through toJson. It
 * also checks that answers whose values have the wrong JSON type are refused, with the refused key
 * named through rejectedKey. The rest covers the fallback value and SubSettModel::copyWith, which
 * replaces only the subtitle colour and size it is given.
 */
#include "models/record_fixtures.h"
#include "repository/models/settings.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSettingsRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAnswer();
    void absentAndNullValues();
    void rejects_data();
    void rejects();
    void fallback();
    void subtitleStyle_data();
    void subtitleStyle();
};

void TestSettingsRecords::readsAnswer()
{
    // Keys left out of the answer stay unset, so the five identifier fields compare equal to
    // std::nullopt rather than to an empty text.
    const SettingsModel settings = SettingsModel::fromJsonBytes(R"({"is_demo": true, "show_offers": false})");
    QCOMPARE(settings.is_demo, true);
    QCOMPARE(settings.show_offers, false);
    QCOMPARE(settings.admob_id, std::nullopt);
    QCOMPARE(settings.banner_android, std::nullopt);
    QCOMPARE(settings.banner_ios, std::nullopt);
    QCOMPARE(settings.interstitial_android, std::nullopt);
    QCOMPARE(settings.interstitial_ios, std::nullopt);

    // The escaped slash comes back as a plain slash, and an empty text stays an empty text instead
    // of becoming unset. The extra key "unknown" is ignored without a rejection.
    const SettingsModel ids = SettingsModel::fromJson(jsonObject(R"({
        "admob_id": "ca-app-pub-1\/2", "banner_android": "", "banner_ios": "b",
        "interstitial_android": "i", "interstitial_ios": "j", "unknown": 5
    })"));
    QCOMPARE(ids.admob_id, u"ca-app-pub-1/2"_s);
    QCOMPARE(ids.banner_android, u""_s);
    QCOMPARE(ids.interstitial_ios, u"j"_s);

    // toJson writes all seven keys, set or not, in this fixed order, and the comparison depends on
    // that order. Reading that output back must give an equal model for both the sparse and the
    // full answer.
    QCOMPARE(ids.toJson().keys(),
             (QStringList{"is_demo", "show_offers", "admob_id", "banner_android", "banner_ios", "interstitial_android",
                          "interstitial_ios"}));
    QVERIFY(SettingsModel::fromJson(settings.toJson().toVariantMap()) == settings);
    QVERIFY(SettingsModel::fromJson(ids.toJson().toVariantMap()) == ids);
}

void TestSettingsRecords::absentAndNullValues()
{
    // A JSON null is read like a missing key, so both answers equal a default-constructed model.
    const SettingsModel settings = SettingsModel::fromJsonBytes(R"({"is_demo": null, "admob_id": null})");
    QVERIFY(settings == SettingsModel{});
    QVERIFY(SettingsModel::fromJsonBytes("{}") == SettingsModel{});
}

void TestSettingsRecords::rejects_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("key");

    // Each row names the key the rejection must report, and "(answer)" stands for an answer that
    // is not a JSON object, whether a list or plain text. A flag given as "1" or 1 is refused, not
    // converted.
    QTest::newRow("flag as text") << QByteArray(R"({"is_demo": "1"})") << u"is_demo"_s;
    QTest::newRow("flag as number") << QByteArray(R"({"show_offers": 1})") << u"show_offers"_s;
    QTest::newRow("identifier as number") << QByteArray(R"({"admob_id": 12})") << u"admob_id"_s;
    QTest::newRow("identifier as boolean") << QByteArray(R"({"banner_ios": false})") << u"banner_ios"_s;
    QTest::newRow("answer is a list") << QByteArray(R"([{"is_demo": true}])") << u"(answer)"_s;
    QTest::newRow("answer is not JSON") << QByteArray("Not Found") << u"(answer)"_s;
}

void TestSettingsRecords::rejects()
{
    QFETCH(QByteArray, answer);
    QTEST(rejectedKey([&] { SettingsModel::fromJsonBytes(answer); }), "key");
}

void TestSettingsRecords::fallback()
{
    // fallback differs from a default model only by is_demo being set to false.
    SettingsModel expected;
    expected.is_demo = false;
    QVERIFY(SettingsModel::fallback() == expected);
}

void TestSettingsRecords::subtitleStyle_data()
{
    QTest::addColumn<std::optional<QColor>>("color");
    QTest::addColumn<std::optional<int>>("size");
    QTest::addColumn<QColor>("expectedColor");
    QTest::addColumn<int>("expectedSize");

    // The defaults are white and 35, and copyWith keeps whichever of the two is not given.
    QTest::newRow("nothing given") << std::optional<QColor>() << std::optional<int>() << QColor(Qt::white) << 35;
    QTest::newRow("colour only") << std::optional<QColor>(Qt::yellow) << std::optional<int>() << QColor(Qt::yellow)
                                 << 35;
    QTest::newRow("size only") << std::optional<QColor>() << std::optional<int>(48) << QColor(Qt::white) << 48;
    QTest::newRow("both") << std::optional<QColor>(QColor(0x11, 0x22, 0x33)) << std::optional<int>(20)
                          << QColor(0x11, 0x22, 0x33) << 20;
}

void TestSettingsRecords::subtitleStyle()
{
    QFETCH(std::optional<QColor>, color);
    QFETCH(std::optional<int>, size);

    const SubSettModel initial;
    const SubSettModel changed = initial.copyWith(color, size);
    QTEST(changed.color, "expectedColor");
    QTEST(changed.size, "expectedSize");
    // copyWith returns a new model and leaves the one it was called on at the defaults.
    QCOMPARE(initial.size, 35);
    QCOMPARE(initial.color, QColor(Qt::white));
}

QTEST_GUILESS_MAIN(TestSettingsRecords)
#include "tst_settings_records.moc"
