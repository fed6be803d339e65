/*
 * Tests GuideDownload::run, which reads an XMLTV guide from the panel or from the account's own
 * address and stores its programmes in epg_programmes. Fixtures are kept one per body format
 * (plain, gzip, xz). Each is created on first use and reset after every test. A test first saves
 * the account and downloads its live channels, because coverage and now/next are worked out
 * against the stored channels. storedGuide gives an ordered snapshot, so a failed or hostile
 * download can be checked to leave the earlier guide untouched, row for row.
 */
#include "repository/api/api.h"
#include "repository/api/catalogue_download.h"
#include "repository/api/guide_download.h"
#include "repository/db/shared_pref.h"
#include "repository/db/sql_db.h"
#include "repository/locale/epg_locale.h"
#include "repository/locale/live_locale.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

PanelFailure downloadGuide()
{
    // No progress callback; blocks until the download has finished.
    return QCoro::waitFor(GuideDownload::run({}));
}

// Every stored programme as "channel start stop title": two guides are the same when these are.
QStringList storedGuide()
{
    // Runs on the database through sqlDb().run. The fixed ordering makes two snapshots comparable,
    // and a missing stop reads as "open".
    return QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
        SQLite::Statement rows(db,
                               "SELECT channel_key, start_utc, coalesce(stop_utc, 'open'), title"
                               " FROM epg_programmes ORDER BY channel_key, start_utc");
        QStringList out;
        while (rows.executeStep())
            out.append(QStringLiteral("%1 %2 %3 %4")
                           .arg(QString::fromUtf8(rows.getColumn(0).getText()))
                           .arg(rows.getColumn(1).getInt64())
                           .arg(QString::fromUtf8(rows.getColumn(2).getText()),
                                QString::fromUtf8(rows.getColumn(3).getText())));
        return out;
    }));
}

} // namespace

// Checks that guide downloads store whole guides, fail without harm, and build the panel's guide
// address.
class TstGuideDownload : public QObject
{
    Q_OBJECT

private:
    // One panel per body format, started when first needed.
    std::map<QString, std::unique_ptr<PanelFixture>> m_panels;

    PanelFixture &panel(const QString &format = QStringLiteral("plain"))
    {
        // operator[] inserts an empty pointer the first time a format is asked for; later calls
        // return the same fixture.
        std::unique_ptr<PanelFixture> &fixture = m_panels[format];
        if (!fixture) {
            PanelFixture::Options options;
            // The format argument makes the fixture serve its guide in that body format.
            options.extraArguments = {QStringLiteral("--guide-format"), format};
            fixture = std::make_unique<PanelFixture>(options);
        }
        return *fixture;
    }

    // The panel's account, its live channels stored, and its guide.
    void storeAccountOf(PanelFixture &fixture)
    {
        saveActiveAccountFor(fixture);
        // The live channels must be stored before guides are matched to them.
        QCOMPARE(QCoro::waitFor(CatalogueDownload::lives({})), PanelFailure::None);
    }

private Q_SLOTS:
    void initTestCase() { useFreshDataDirectory(); }
    // Each test starts with no account, channels or guide.
    void init() { clearStoredData(); }
    void cleanup()
    {
        // Resets every fixture started so far, so that misbehaviour set by one test does not reach
        // the next.
        for (auto &[format, fixture] : m_panels)
            fixture->reset();
    }

    // Plain, gzip and xz bodies give the same stored guide; now/next come from it, for
    // channels found by id and by name alike.
    void storesTheWholeGuide_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("plain") << QStringLiteral("plain");
        QTest::newRow("gzip") << QStringLiteral("gzip");
        QTest::newRow("xz") << QStringLiteral("xz");
    }
    void storesTheWholeGuide()
    {
        QFETCH(QString, format);
        storeAccountOf(panel(format));
        int lastReceived = 0;
        // Keeps only the last count reported, which must equal the number of stored programmes.
        const auto received = [&lastReceived](int count) { lastReceived = count; };
        QCOMPARE(QCoro::waitFor(GuideDownload::run(received)), PanelFailure::None);
        const QStringList guide = storedGuide();
        QVERIFY(!guide.isEmpty());
        QCOMPARE(lastReceived, guide.size());

        const EpgLocale::Coverage coverage = QCoro::waitFor(EpgLocale::coverage());
        // 120 is the fixture's live channel count; withGuide must lie strictly between 0 and 120,
        // so some channels have no guide.
        QCOMPARE(coverage.channels, 120);
        QVERIFY2(coverage.withGuide > 0 && coverage.withGuide < 120, qPrintable(QString::number(coverage.withGuide)));

        // Every channel with a guide has a programme running now and one after it.
        const QList<ChannelLive> lives = QCoro::waitFor(LiveLocale().getAllLives());
        QList<EpgLocale::ChannelRef> refs;
        for (const ChannelLive &live : lives)
            refs.append({live.epg_channel_id.value_or(QString()), live.name.value_or(QString())});
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QList<EpgLocale::NowNext> answers = QCoro::waitFor(EpgLocale::nowNext(refs, now, 0));
        int withGuide = 0;
        int byName = 0;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            const EpgLocale::NowNext &answer = answers[i];
            // An empty guideKey means the channel has no guide; it is left out of the counts.
            if (answer.guideKey.isEmpty())
                continue;
            ++withGuide;
            // Keys starting with "name-" are channels matched by name rather than by id.
            byName += answer.guideKey.startsWith(QLatin1String("name-")) ? 1 : 0;
            QVERIFY(answer.now && answer.next);
            QVERIFY(!answer.now->title.isEmpty());
            // A programme with no stop falls back to 0 here, which fails the check.
            QVERIFY(answer.now->start <= now && now < answer.now->stop.value_or(0));
            // The next programme starts exactly where the current one stops.
            QCOMPARE(answer.next->start, *answer.now->stop);
        }
        // Every channel counted in the coverage must get a now/next answer.
        QCOMPARE(withGuide, coverage.withGuide);
        QVERIFY(byName > 0);
    }

    // A download that fails in any way leaves the stored guide as it was.
    void failedDownloadKeepsTheGuide_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("failure");
        // The failure is stored as an int because it is compared as one after the download.
        QTest::newRow("cut") << QStringLiteral("plain") << QStringLiteral("cut") << int(PanelFailure::NotAPanel);
        QTest::newRow("gzip cut") << QStringLiteral("gzip") << QStringLiteral("cut") << int(PanelFailure::NotAPanel);
        QTest::newRow("malformed") << QStringLiteral("plain") << QStringLiteral("malformed")
                                   << int(PanelFailure::NotAPanel);
        QTest::newRow("server error") << QStringLiteral("plain") << QStringLiteral("status")
                                      << int(PanelFailure::ServerError);
        QTest::newRow("HTML page") << QStringLiteral("plain") << QStringLiteral("html") << int(PanelFailure::NotAPanel);
    }
    void failedDownloadKeepsTheGuide()
    {
        QFETCH(QString, format);
        QFETCH(QString, mode);
        QFETCH(int, failure);
        PanelFixture &fixture = panel(format);
        storeAccountOf(fixture);
        // A good download first, so that there is a guide to keep.
        QCOMPARE(downloadGuide(), PanelFailure::None);
        const QStringList before = storedGuide();
        // Only the xmltv request misbehaves; 500 is the status used by the "status" mode.
        fixture.misbehave(QStringLiteral("xmltv"), mode, 500);
        LogCapture log;
        QCOMPARE(int(downloadGuide()), failure);
        QCOMPARE(storedGuide(), before);
        // Neither the password nor the guide's address reach the log.
        QVERIFY(log.contains(QStringLiteral("Error guide: ")));
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(QLatin1String("password")) && !line.contains(QLatin1String("xmltv.php")),
                     qPrintable(line));
    }

    // An account may take its guide from any address: here a local file; an address that
    // cannot be read or is not http, https or a file fails without touching the stored guide.
    void readsTheAccountsOwnGuideAddress()
    {
        // The account's own guide address replaces the panel's guide for the downloads below.
        const UserModel account = saveActiveAccountFor(panel());
        QTemporaryDir folder;
        const QString good = folder.filePath(QStringLiteral("guide.xml"));
        {
            QFile file(good);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One channel and one programme with no stop, which is stored as NULL.
            file.write(
                R"(<tv><channel id="own"><display-name>Own</display-name></channel>)"
                R"(<programme start="20990101000000 +0000" channel="own"><title>Far away</title></programme></tv>)");
        }
        SharedPreferService::setGuideAddress(account.accountName, good);
        QCOMPARE(downloadGuide(), PanelFailure::None);
        const QStringList stored{QStringLiteral("own 4070908800 open Far away")};
        QCOMPARE(storedGuide(), stored);

        // A file that does not exist, then an ftp address: both must fail.
        SharedPreferService::setGuideAddress(account.accountName, folder.filePath(QStringLiteral("missing.xml")));
        QVERIFY(downloadGuide() != PanelFailure::None);
        SharedPreferService::setGuideAddress(account.accountName, QStringLiteral("ftp://example.org/guide.xml"));
        QVERIFY(downloadGuide() != PanelFailure::None);
        // Neither failure changed the guide stored from the good file.
        QCOMPARE(storedGuide(), stored);
    }

    // Hostile guides fail clearly, and whatever of them was read and staged before the
    // failure (several pieces of good programmes) never reaches the stored guide.
    void hostileGuideStoresNothing_data()
    {
        // ~3 MB of good programmes first: three pieces are read and staged before the trap.
        QByteArray good("<tv><channel id=\"own\"><display-name>Own</display-name></channel>");
        // 30,000 programmes one minute apart on channel "own", read and staged before the trap
        // that follows them.
        for (int i = 0; i < 30000; ++i)
            good += QStringLiteral(R"(<programme start="%1 +0000" channel="own"><title>staged %2</title></programme>)")
                        .arg(QDateTime::fromSecsSinceEpoch(4102444800LL + i * 60, Qt::UTC)
                                 .toString(QStringLiteral("yyyyMMddhhmmss")))
                        .arg(i)
                        .toUtf8();
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        // Nested internal entities declared in a DOCTYPE; the title uses the outer one.
        QTest::newRow("billion laughs") << QByteArray(
            R"(<?xml version="1.0"?><!DOCTYPE tv [<!ENTITY a "ha"><!ENTITY b "&a;&a;&a;&a;&a;&a;">]>)"
            R"(<tv><programme start="20990101000000" channel="own"><title>&b;</title></programme></tv>)")
                                        << QByteArray();
        // The good programmes followed by 10,000 unclosed programme elements.
        QTest::newRow("10,000-deep nesting") << good + QByteArray("<programme>").repeated(10000) << QByteArray();
        // The tail is written 100 times: a 100 MB text node.
        QTest::newRow("100 MB text node")
            << good + R"(<programme start="20990101000000" channel="own"><desc>)" << QByteArray(1024 * 1024, 'w');
    }
    void hostileGuideStoresNothing()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        const UserModel account = saveActiveAccountFor(panel());
        QTemporaryDir folder;
        const QString before = folder.filePath(QStringLiteral("before.xml"));
        {
            QFile file(before);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(
                R"(<tv><programme start="20990101000000 +0000" channel="own"><title>Kept</title></programme></tv>)");
        }
        SharedPreferService::setGuideAddress(account.accountName, before);
        // One programme stored first, so that any trace of the hostile guide would show.
        QCOMPARE(downloadGuide(), PanelFailure::None);
        const QStringList stored = storedGuide();
        QCOMPARE(stored.size(), 1);

        const QString hostile = folder.filePath(QStringLiteral("hostile.xml"));
        {
            QFile file(hostile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(head);
            // The tail is written only when it is non-empty, 100 times.
            for (int megabyte = 0; !tail.isEmpty() && megabyte < 100; ++megabyte)
                file.write(tail);
        }
        // Given as a file URL here; the earlier test used a plain path.
        SharedPreferService::setGuideAddress(account.accountName, QUrl::fromLocalFile(hostile).toString());
        LogCapture log;
        // Every hostile shape must end as NotAPanel, with the stored guide unchanged.
        QCOMPARE(downloadGuide(), PanelFailure::NotAPanel);
        QCOMPARE(storedGuide(), stored);
        QVERIFY(log.contains(QStringLiteral("Error guide: ")));
    }

    void buildsThePanelsGuideAddress()
    {
        // A space in the user name and & and = in the password check the query encoding.
        const UserModel account = saveActiveAccountFor(panel(), QStringLiteral("panel"), QStringLiteral("us er"),
                                                       QStringLiteral("p&ss=word"));
        const QUrl address = GuideDownload::panelGuideAddress(account);
        QCOMPARE(address.path(), QStringLiteral("/xmltv.php"));
        QCOMPARE(address.port(), panel().reportedPort());
        // Both values are percent-encoded, with the password before the user name in the query.
        QCOMPARE(address.query(QUrl::FullyEncoded), QStringLiteral("password=p%26ss%3Dword&username=us%20er"));
    }
};

QTEST_GUILESS_MAIN(TstGuideDownload)
#include "tst_guide_download.moc"
