/*
 * Tests the electronic programme guide: importing XMLTV channels and programmes through
 * EpgReplace, normalising names with EpgMatch, and the EpgLocale queries for now and next, time
 * offsets, programme windows and coverage. An import stages its programmes in pieces on one
 * database connection, and only finish() swaps them in for the channels it covers. All times are
 * minutes after the fixed base kNine, and the helpers turn minutes into seconds and back. Each
 * test clears stored data and activates kAccount, and some set up live channels or read guide rows
 * directly with SQL, to check what the stores do not expose.
 */
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/epg_locale.h"
#include "repository/locale/epg_match.h"
#include "repository/locale/epg_replace.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTest>

namespace {

// 2025-02-03 09:00 UTC; programmes are given in minutes after it.
constexpr qint64 kNine = 1738573200;
// Used by init, by the import and by the raw inserts, so that all of them act on the same account.
const QString kAccount = QStringLiteral("main");

// Turns minutes into epoch seconds, so a start of 30 is kNine + 1800. A missing stop stays unset,
// which leaves the import to settle it.
XmltvProgramme programme(const QString &channel, int startMinute, std::optional<int> stopMinute, const QString &title)
{
    XmltvProgramme p;
    p.channel = channel;
    p.start = kNine + startMinute * 60;
    if (stopMinute)
        p.stop = kNine + *stopMinute * 60;
    p.title = title;
    return p;
}

XmltvChannel channel(const QString &id, const QStringList &names)
{
    // The third field is left empty.
    return XmltvChannel{id, names, QString()};
}

// One whole import, staged in two pieces as a download would, then swapped in.
EpgReplace::Result importGuide(const QList<XmltvChannel> &channels, const QList<XmltvProgramme> &programmes,
                               qint64 now = kNine)
{
    // The whole import runs inside one sqlDb().run call. The channels go with the first half of
    // the programmes, and the rest are staged with no channels, so six programmes split three and
    // three, and a single programme is staged wholly in the second piece.
    return QCoro::waitFor(sqlDb().run([channels, programmes, now](SQLite::Database &db) {
        EpgReplace replace(db, kAccount, now);
        const qsizetype half = programmes.size() / 2;
        replace.stage(channels, programmes.mid(0, half));
        replace.stage({}, programmes.mid(half));
        return replace.finish();
    }));
}

// The stored programmes of a guide channel: "start-stop title" in minutes after 09:00.
QStringList stored(const QString &key)
{
    // Reads epg_programmes directly, with no account filter, and converts back to minutes. A start
    // of kNine + 1800 with a stop of kNine + 3600 reads "30-60 title", and a NULL stop reads
    // "open".
    return QCoro::waitFor(sqlDb().run([key](SQLite::Database &db) {
        SQLite::Statement rows(db,
                               "SELECT start_utc, stop_utc, title FROM epg_programmes WHERE channel_key = ?"
                               " ORDER BY start_utc");
        rows.bind(1, key.toStdString());
        QStringList out;
        while (rows.executeStep()) {
            const QString stop = rows.getColumn(1).isNull()
                ? QStringLiteral("open")
                : QString::number((rows.getColumn(1).getInt64() - kNine) / 60);
            out.append(QStringLiteral("%1-%2 %3")
                           .arg((rows.getColumn(0).getInt64() - kNine) / 60)
                           .arg(stop, QString::fromStdString(rows.getColumn(2).getString())));
        }
        return out;
    }));
}

void addLive(const QString &name, const QString &epgChannelId, int archiveDays = 0)
{
    QCoro::waitFor(sqlDb().run([=](SQLite::Database &db) {
        SQLite::Statement add(db,
                              "INSERT INTO lives (account_name, name, stream_type, epg_channel_id,"
                              " tv_archive_duration) VALUES (?, ?, 'live', ?, ?)");
        add.bind(1, kAccount.toStdString());
        add.bind(2, name.toStdString());
        // An empty id is stored as NULL, so the channel can only be matched by name. The archive
        // days are bound as text.
        if (epgChannelId.isEmpty())
            add.bind(3);
        else
            add.bind(3, epgChannelId.toStdString());
        add.bind(4, std::to_string(archiveDays));
        add.exec();
    }));
}

QString nowNextOf(const EpgLocale::ChannelRef &ref, qint64 now, int globalOffset = 0)
{
    // value(0) falls back to a default answer when the list is empty. A channel with no guide
    // prints as " - -": an empty key and no programmes.
    const QList<EpgLocale::NowNext> answers = QCoro::waitFor(EpgLocale::nowNext({ref}, now, globalOffset));
    const EpgLocale::NowNext &answer = answers.value(0);
    const auto line = [](const std::optional<XmltvProgramme> &p) {
        if (!p)
            return QStringLiteral("-");
        return QStringLiteral("%1@%2").arg(p->title).arg((p->start - kNine) / 60);
    };
    return answer.guideKey + QLatin1Char(' ') + line(answer.now) + QLatin1Char(' ') + line(answer.next);
}

} // namespace

class TstEpgLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useFreshDataDirectory(); }
    void init()
    {
        clearStoredData();
        saveActiveAccount(kAccount);
    }

    // Stops settle at the swap: a missing one is the next start, one past the next start is
    // cut there, the last one without a stop stays open; a programme read twice is kept once,
    // as last read. The same whether the guide lists a channel's programmes in order or not.
    void settlesStopsAndDuplicates_data()
    {
        // a0 has no stop and ends at a30's start (30). a30 claims 90 but is cut at a60's start
        // (60). a60 is read twice and keeps its last title. a90 stays open.
        QTest::addColumn<QList<XmltvProgramme>>("programmes");
        const XmltvProgramme a0 = programme("a", 0, std::nullopt, "A0");
        const XmltvProgramme a30 = programme("a", 30, 90, "A30 long");
        const XmltvProgramme a60 = programme("a", 60, 90, "A60 first");
        const XmltvProgramme a60again = programme("a", 60, 90, "A60 again");
        const XmltvProgramme a90 = programme("a", 90, std::nullopt, "A90 last");
        const XmltvProgramme b0 = programme("b", 0, 30, "B0");
        QTest::newRow("in order") << QList<XmltvProgramme>{a0, a30, a60, a60again, a90, b0};
        QTest::newRow("out of order") << QList<XmltvProgramme>{a90, a30, b0, a60, a0, a60again};
    }
    void settlesStopsAndDuplicates()
    {
        QFETCH(QList<XmltvProgramme>, programmes);
        // Six programmes are read and one duplicate is dropped, which gives 5 programmes on 2
        // channels.
        const EpgReplace::Result result = importGuide({}, programmes);
        QCOMPARE(stored("a"), (QStringList{"0-30 A0", "30-60 A30 long", "60-90 A60 again", "90-open A90 last"}));
        QCOMPARE(stored("b"), QStringList{"0-30 B0"});
        QCOMPARE(result.channels, 2);
        QCOMPARE(result.programmes, 5);
    }

    // A refresh replaces the channels it covers, whole, and leaves the others.
    void refreshReplacesCoveredChannels()
    {
        // The first import covers both channels. The second covers only "a", so b's programme
        // stays.
        importGuide({channel("a", {"Alpha"}), channel("b", {"Beta"})},
                    {programme("a", 0, 30, "A0"), programme("a", 30, 60, "A30"), programme("a", 60, 90, "A60"),
                     programme("b", 0, 60, "B0")});
        const EpgReplace::Result result = importGuide({channel("a", {"Alpha One"})},
                                                      {programme("a", 15, 45, "moved"), programme("a", 45, 75, "new")});
        QCOMPARE(result.channels, 1);
        QCOMPARE(result.programmes, 2);
        QCOMPARE(stored("a"), (QStringList{"15-45 moved", "45-75 new"}));
        QCOMPARE(stored("b"), QStringList{"0-60 B0"});
        // The channel's names are the new guide's.
        QCOMPARE(nowNextOf({QString(), "alpha one"}, kNine + 20 * 60), QStringLiteral("a moved@15 new@45"));
        // The old name "Alpha" no longer finds the channel, which shows the names were replaced
        // rather than added to.
        QCOMPARE(nowNextOf({QString(), "Alpha"}, kNine + 20 * 60), QStringLiteral(" - -"));
    }

    // What is staged but never swapped in changes nothing.
    void unfinishedReplacementKeepsTheGuide()
    {
        importGuide({}, {programme("a", 0, 30, "kept")});
        // stage() is called but finish() never is.
        QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
            EpgReplace replace(db, kAccount, kNine);
            replace.stage({}, {programme("a", 0, 30, "staged only"), programme("c", 0, 30, "C")});
        }));
        QCOMPARE(stored("a"), QStringList{"0-30 kept"});
        QCOMPARE(stored("c"), QStringList{});
    }

    // Rows of an import that stopped with the process (its mark still in epg_imports) go
    // with the next import of the account; what that import had swapped in stays.
    void clearsAnAbandonedImport()
    {
        importGuide({}, {programme("a", 0, 30, "A"), programme("b", 0, 30, "B")});
        QCoro::waitFor(sqlDb().run([](SQLite::Database &db) {
            // Mark 99 stands for an import that never finished. Channel b's version and programmes
            // carry mark 99 as if swapped in, and c's row was only staged. The next import removes
            // c's row and keeps b.
            db.exec("INSERT INTO epg_imports VALUES ('main', 99)");
            db.exec("UPDATE epg_versions SET generation = 99 WHERE channel_key = 'b'");
            db.exec("UPDATE epg_programmes SET generation = 99 WHERE channel_key = 'b'");
            db.exec("INSERT INTO epg_programmes (account_name, generation, channel_key, start_utc, title)"
                    " VALUES ('main', 99, 'c', "
                    + std::to_string(kNine) + ", 'abandoned')");
        }));
        importGuide({}, {programme("a", 0, 30, "A again")});
        QCOMPARE(stored("a"), QStringList{"0-30 A again"});
        QCOMPARE(stored("b"), QStringList{"0-30 B"});
        QCOMPARE(stored("c"), QStringList{});
    }

    // Programmes that ended longer ago than the archive depth go: two days at least, the
    // channel's catch-up depth when longer.
    void dropsProgrammesPastTheArchiveDepth()
    {
        // At now, 10 days after the base, the 7-day catch-up channel keeps "6 days ago" and drops
        // "8 days ago". The channel without archive uses the two-day floor, so it keeps
        // "yesterday" and drops "3 days ago".
        addLive("Seven days", "week", 7);
        addLive("No archive", "plain", 0);
        const int day = 24 * 60;
        const qint64 now = kNine + qint64(10) * day * 60;
        importGuide({},
                    {programme("week", 10 * day - 6 * day, 10 * day - 6 * day + 30, "6 days ago"),
                     programme("week", 10 * day - 8 * day, 10 * day - 8 * day + 30, "8 days ago"),
                     programme("plain", 10 * day - 3 * day, 10 * day - 3 * day + 30, "3 days ago"),
                     programme("plain", 10 * day - day, 10 * day - day + 30, "yesterday")},
                    now);
        QCOMPARE(stored("week").size(), 1);
        QVERIFY(stored("week").first().endsWith(QLatin1String("6 days ago")));
        QCOMPARE(stored("plain").size(), 1);
        QVERIFY(stored("plain").first().endsWith(QLatin1String("yesterday")));
    }

    void normalisesNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("country tag and quality")
            << QStringLiteral("UK| Melody Hits 3 HD") << QStringLiteral("melodyhits3");
        QTest::newRow("country domain") << QStringLiteral("Melody Hits 3.uk") << QStringLiteral("melodyhits3");
        QTest::newRow("both suffixes") << QStringLiteral("Melody Hits 3 HD.uk") << QStringLiteral("melodyhits3");
        QTest::newRow("case, spaces, punctuation")
            << QStringLiteral("  MELODY-hits   3! ") << QStringLiteral("melodyhits3");
        QTest::newRow("accents") << QStringLiteral("Télé Ciné") << QStringLiteral("telecine");
        QTest::newRow("4K and FHD") << QStringLiteral("Sport 1 FHD") << QStringLiteral("sport1");
        // Stripping would leave nothing, so the suffix is kept and only lowercased.
        QTest::newRow("a name that is only a suffix stays") << QStringLiteral("HD") << QStringLiteral("hd");
        // The country tag and the space go and the Arabic letters stay, with the marked letter
        // losing its mark as the accents do in the row above.
        QTest::newRow("Arabic") << QStringLiteral("AR| قناة الأخبار") << QStringLiteral("قناةالاخبار");
    }
    void normalisesNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(EpgMatch::nameKey(name), key);
    }

    // The id first; the name when the id has no guide (or there is none); else no guide.
    void matchesChannels()
    {
        // The guide name "Melody Hits 3.uk" normalises to "melodyhits3", as does the channel name
        // "UK| Melody Hits 3 HD", so a channel without an id still finds guide "melody.uk". At
        // minute 10 each guide's only programme is now, and nothing is next.
        importGuide({channel("melody.uk", {"Melody Hits 3.uk"}), channel("other", {"Other"})},
                    {programme("melody.uk", 0, 60, "By id"), programme("other", 0, 60, "By name")});
        const qint64 at = kNine + 10 * 60;
        QCOMPARE(nowNextOf({"melody.uk", "whatever"}, at), QStringLiteral("melody.uk By id@0 -"));
        QCOMPARE(nowNextOf({"unknown.id", "UK| Other HD"}, at), QStringLiteral("other By name@0 -"));
        QCOMPARE(nowNextOf({QString(), "UK| Melody Hits 3 HD"}, at), QStringLiteral("melody.uk By id@0 -"));
        QCOMPARE(nowNextOf({"unknown.id", "Nobody"}, at), QStringLiteral(" - -"));
        // A page is read at once, each answer in the page's order.
        const QList<EpgLocale::NowNext> page = QCoro::waitFor(EpgLocale::nowNext(
            {{"unknown.id", "Nobody"}, {"unknown.id", "UK| Other HD"}, {"melody.uk", "whatever"}}, at, 0));
        QCOMPARE(page.size(), 3);
        QCOMPARE(page[0].guideKey, QString());
        QCOMPARE(page[1].guideKey, QStringLiteral("other"));
        QCOMPARE(page[1].now->title, QStringLiteral("By name"));
        QCOMPARE(page[2].guideKey, QStringLiteral("melody.uk"));
        QCOMPARE(page[2].now->title, QStringLiteral("By id"));
    }

    // Now is the programme whose shifted times hold `now`; the global and the channel's offsets add.
    void appliesTimeOffsets()
    {
        importGuide(
            {channel("a", {"A"})},
            {programme("a", 0, 60, "nine"), programme("a", 60, 120, "ten"), programme("a", 120, 180, "eleven")});
        const EpgLocale::ChannelRef ref{"a", "A"};
        const qint64 at = kNine + 70 * 60; // 10:10 UTC
        // At minute 70 "ten" (60-120) is on. A global offset of 60 moves "nine" to 60-120. Adding
        // the channel offset of -120 gives a net -60, which moves "eleven" to 60-120 and leaves
        // nothing after it.
        QCOMPARE(nowNextOf(ref, at), QStringLiteral("a ten@60 eleven@120"));
        QCOMPARE(nowNextOf(ref, at, 60), QStringLiteral("a nine@60 ten@120"));
        QCoro::waitFor(EpgLocale::setChannelOffset(ref, -120));
        QCOMPARE(QCoro::waitFor(EpgLocale::channelOffset(ref)), std::optional(-120));
        QCOMPARE(nowNextOf(ref, at, 60), QStringLiteral("a eleven@60 -"));
        // Out of range: held at the bound.
        QCoro::waitFor(EpgLocale::setChannelOffset(ref, 24 * 60));
        // Offsets are minutes and are held within -12 and +14 hours.
        QCOMPARE(QCoro::waitFor(EpgLocale::channelOffset(ref)), std::optional(14 * 60));
        QCoro::waitFor(EpgLocale::setChannelOffset(ref, -13 * 60));
        QCOMPARE(QCoro::waitFor(EpgLocale::channelOffset(ref)), std::optional(-12 * 60));
        // A channel without a guide has no offset to set.
        const EpgLocale::ChannelRef none{"nobody", "Nobody"};
        QCoro::waitFor(EpgLocale::setChannelOffset(none, 60));
        QCOMPARE(QCoro::waitFor(EpgLocale::channelOffset(none)), std::optional<int>());
        // The window read shifts the same way.
        QCoro::waitFor(EpgLocale::setChannelOffset(ref, 0));
        // With a global 30, "nine" shifts to 30-90 and overlaps the window from 80 to 150. "ten"
        // shifts to 90-150, and "eleven" starts at 150, the window's end, so it is left out.
        // Starts come back shifted.
        const QList<XmltvProgramme> window = QCoro::waitFor(
            EpgLocale::programmes(ref, kNine + 80 * 60, kNine + 150 * 60, 30));
        QCOMPARE(window.size(), 2);
        QCOMPARE(window[0].title, QStringLiteral("nine"));
        QCOMPARE(window[0].start, kNine + 30 * 60);
        QCOMPARE(window[1].title, QStringLiteral("ten"));
    }

    void countsChannelsWithAGuide()
    {
        // Both Alpha rows match by id. "FR| Beta" has no id but matches the guide name "Beta.fr"
        // by name. The id "gamma" has no guide, which gives 3 of 4 channels with a guide.
        addLive("UK| Alpha HD", "alpha.uk");
        addLive("UK| Alpha", "alpha.uk");
        addLive("FR| Beta", QString());
        addLive("Gamma", "gamma");
        importGuide({channel("b", {"Beta.fr"})}, {programme("alpha.uk", 0, 60, "A"), programme("b", 0, 60, "B")});
        const EpgLocale::Coverage coverage = QCoro::waitFor(EpgLocale::coverage());
        QCOMPARE(coverage.channels, 4);
        QCOMPARE(coverage.withGuide, 3);
    }
};

// Runs this test class without a GUI application. The moc include supplies the meta-object of the
// Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TstEpgLocale)
#include "tst_epg_locale.moc"
