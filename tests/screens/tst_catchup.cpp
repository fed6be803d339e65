// The catch-up screen's rules against a real database holding the local panel's live
// catalogue and against the panel itself: which categories and channels are listed, what
// the preview plays, the recorded programmes, and the way to the full-window player and back.
#include "presentation/screens/catchup/catchup_controller.h"

#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/catchup_cubit.h"
#include "main/routes.h"
#include "repository/api/iptv.h"
#include "repository/api/stream_address.h"
#include "repository/locale/auth_locale.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/models/video_player.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {
using Programme = CatchupProgrammes::Programme;

QStringList column(CatchupController &screen, const char *field = "stream_id")
{
    return listedValues(screen.channels(), field);
}

QStringList categoryIds(CatchupController &screen)
{
    QAbstractItemModel *rows = screen.categories();
    QStringList ids;
    for (int row = 0; row < rows->rowCount(); ++row)
        ids << rows->data(rows->index(row, 0), CategoryRows::CategoryIdRole).toString();
    return ids;
}

QUrlQuery queryOf(const QString &address)
{
    return QUrlQuery(QUrl(address).query());
}

// The panel's archive channels as stored, in list order.
QList<ChannelLive> storedArchiveChannels()
{
    return QCoro::waitFor(LiveLocale().getCatchAll());
}

// One guide entry: starts `startMinutes` from `now` and lasts `minutes`, as Unix times.
EpgModel entry(const QDateTime &now, int startMinutes, int minutes, const QString &hasArchive,
               const QString &title = QStringLiteral("VGl0bGU=")) // "Title"
{
    EpgModel made;
    made.title = title;
    made.start_timestamp = QString::number(now.addSecs(startMinutes * 60).toSecsSinceEpoch());
    made.stop_timestamp = QString::number(now.addSecs((startMinutes + minutes) * 60).toSecsSinceEpoch());
    made.has_archive = hasArchive;
    return made;
}

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'741'208'820); // 2025-03-05 21:07 UTC
} // namespace

class TestCatchup : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;

    // The panel's own live catalogue, as a download stores it; its categories.
    static QList<CategoryModel> storeLiveCatalogue()
    {
        IpTvApi api;
        const QList<CategoryModel> categories = QCoro::waitFor(
            api.getCategories(QStringLiteral("get_live_categories")));
        if (!QCoro::waitFor(ChannelsLocale::saveChannels(categories, QStringLiteral("lives")))
            || !QCoro::waitFor(LiveLocale().saveLiveByCaty(QCoro::waitFor(api.getLiveChannelsAll()))))
            qFatal("the live catalogue could not be stored");
        return categories;
    }

    // A screen with the first archive category open and its first channel in the preview.
    std::unique_ptr<CatchupController> playing()
    {
        auto screen = std::make_unique<CatchupController>();
        QSignalSpy opened(screen.get(), &CatchupController::previewOpened);
        screen->chooseCategoryRow(0);
        if (column(*screen).isEmpty())
            qFatal("the first archive category lists nothing");
        screen->chooseChannel(0);
        if (!QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 10000))
            qFatal("the first archive channel was never played");
        return screen;
    }

private slots:
    void initTestCase()
    {
        useFreshDataDirectory();
        m_panel = std::make_unique<PanelFixture>();
    }
    void init()
    {
        clearStoredData();
        saveActiveAccountFor(*m_panel);
        const QList<CategoryModel> categories = storeLiveCatalogue();
        CatyBloc::instance()->add(InitialCatyEvent{});
        QTRY_COMPARE(CatyBloc::instance()->state().lives.size(), categories.size());
        QCoro::waitFor(CatchupCubit::instance()->initialCatchUp());
        AppRouter::instance()->go(QStringLiteral("catchup"));
    }
    void cleanupTestCase() { m_panel.reset(); }

    // The column lists the categories of the archive channels, in the order of their first
    // one; a category lists only its channels whose tv_archive is "1".
    void listsArchiveCategoriesAndChannels()
    {
        const QList<ChannelLive> archive = storedArchiveChannels();
        QVERIFY(!archive.isEmpty());
        QStringList expected;
        for (const ChannelLive &channel : archive) {
            if (!expected.contains(*channel.category_id))
                expected << *channel.category_id;
        }
        CatchupController screen;
        QAbstractItemModelTester tester(screen.categories(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(categoryIds(screen), expected);

        screen.chooseCategoryRow(1);
        QCOMPARE(screen.selectedCategoryId(), expected.at(1));
        QStringList inCategory;
        for (const ChannelLive &channel : archive) {
            if (channel.category_id == expected.at(1))
                inCategory << *channel.stream_id;
        }
        QCOMPARE(column(screen), inCategory);
        QVERIFY(screen.listShown());
        QVERIFY(!screen.hasCurrent());
    }

    // The catch-up state was read before the channels were stored (at start-up, before the
    // first download): the screen shows the stored categories as soon as it opens.
    void categoriesShowFromTheStoreAtOnce()
    {
        const int archiveCategories = int(CatchupCubit::instance()->state().categories.size());
        QVERIFY(archiveCategories > 0);
        const auto readWhileNothingStored = [this] {
            clearStoredData();
            saveActiveAccountFor(*m_panel);
            QCoro::waitFor(CatchupCubit::instance()->initialCatchUp());
            return CatchupCubit::instance()->state().categories.isEmpty();
        };

        QVERIFY(readWhileNothingStored());
        storeLiveCatalogue();
        {
            CatchupController screen;
            QTRY_COMPARE(int(screen.categories()->rowCount()), archiveCategories);
        }
    }

    // Without any archive channel the column is empty and nothing can be played.
    void withoutArchiveNothingIsListed()
    {
        QList<ChannelLive> plain = QCoro::waitFor(LiveLocale().getLivesOf(LiveLocale::allLivesQuery()));
        for (ChannelLive &channel : plain)
            channel.tv_archive = QStringLiteral("0");
        QVERIFY(QCoro::waitFor(LiveLocale().saveLiveByCaty(plain)));
        QCoro::waitFor(CatchupCubit::instance()->initialCatchUp());
        CatchupController screen;
        QCOMPARE(screen.categories()->rowCount(), 0);
        screen.chooseCategoryRow(0);
        screen.chooseChannel(0);
        QTest::qWait(100);
        QVERIFY(!screen.listShown());
        QVERIFY(!screen.hasCurrent());
        QVERIFY(screen.previewAddress().isEmpty());
    }

    // A channel plays from the moment it is chosen (in the panel's zone) for its whole
    // archive depth in minutes, and is marked in its list.
    void aChannelPlaysFromNowForItsArchiveDepth()
    {
        const QString before = StreamAddress::catchupStartText(*QCoro::waitFor(AuthLocale::getUser()),
                                                               StreamAddress::Clock::now());
        const auto screen = playing();
        const QString after = StreamAddress::catchupStartText(*QCoro::waitFor(AuthLocale::getUser()),
                                                              StreamAddress::Clock::now());
        const ChannelLive first = ChannelLive::fromJson(screen->channels()->get(0));
        const QUrlQuery query = queryOf(screen->previewAddress());
        QCOMPARE(QUrl(screen->previewAddress()).path(), QStringLiteral("/streaming/timeshift.php"));
        QCOMPARE(query.queryItemValue(QStringLiteral("stream")), *first.stream_id);
        QVERIFY2(query.queryItemValue(QStringLiteral("start")) == before
                     || query.queryItemValue(QStringLiteral("start")) == after,
                 qPrintable(query.queryItemValue(QStringLiteral("start"))));
        QCOMPARE(query.queryItemValue(QStringLiteral("duration")).toInt(), first.tv_archive_duration->toInt() * 1440);
        QCOMPARE(screen->markedRow(), 0);
        QCOMPARE(screen->currentStreamId(), *first.stream_id);
        QCOMPARE(screen->playingProgramme(), -1);
    }

    // Chosen again, the playing channel opens the full-window player in catch-up mode with
    // the shown list; the channel it comes back with plays in the preview from a new start.
    // Coming back with nothing leaves the preview stopped and the mark where it was.
    void theFullWindowAndBack()
    {
        const auto screen = playing();
        QVERIFY(column(*screen).size() >= 2);
        QSignalSpy pushes(AppRouter::instance(), &AppRouter::pushRequested);
        screen->chooseChannel(0);
        QTRY_COMPARE(pushes.size(), 1);
        const VideoLiveModel argument = pushes.constLast().at(1).value<VideoLiveModel>();
        QCOMPARE(argument.startIndex, 0);
        QVERIFY(argument.isCatchup);
        QCOMPARE(argument.channels.size(), column(*screen).size());

        QSignalSpy opened(screen.get(), &CatchupController::previewOpened);
        const QString second = column(*screen).at(1);
        AppRouter::instance()->pop(QVariantMap{{QStringLiteral("index"), 1}, {QStringLiteral("streamId"), second}});
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(screen->markedRow(), 1);
        QCOMPARE(queryOf(screen->previewAddress()).queryItemValue(QStringLiteral("stream")), second);

        screen->chooseChannel(1);
        QTRY_COMPARE(pushes.size(), 2);
        AppRouter::instance()->pop(QVariant());
        QTest::qWait(100);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(screen->markedRow(), 1);
    }

    // Another category lists its channels while the preview goes on; the channel that
    // plays is marked only in the list it was chosen from.
    void anotherCategoryKeepsThePreview()
    {
        const auto screen = playing();
        const QString playingAddress = screen->previewAddress();
        screen->chooseCategoryRow(1);
        QVERIFY(!column(*screen).isEmpty());
        QCOMPARE(screen->previewAddress(), playingAddress);
        QVERIFY(screen->hasCurrent());
        QCOMPARE(screen->markedRow(), -1);

        // The preview's full-window action, pressed twice at once, opens one page on the list
        // the playing channel was chosen from.
        QSignalSpy pushes(AppRouter::instance(), &AppRouter::pushRequested);
        screen->openFullScreen();
        screen->openFullScreen();
        QTRY_COMPARE(pushes.size(), 1);
        // A read queued behind the second press's has answered: that press is over too.
        QCoro::waitFor(readCataloguePage(LiveLocale::allLivesQuery(), 0, 1));
        QCoreApplication::processEvents();
        QCOMPARE(pushes.size(), 1);
        const VideoLiveModel argument = pushes.constLast().at(1).value<VideoLiveModel>();
        QCOMPARE(argument.startIndex, 0);
        QCOMPARE(*argument.channels.constFirst().stream_id, screen->currentStreamId());
        QCOMPARE(*argument.channels.constFirst().category_id, categoryIds(*screen).at(0));

        // It comes back with that list's second channel, which plays and stays unmarked in
        // the column of the other category.
        QSignalSpy opened(screen.get(), &CatchupController::previewOpened);
        const ChannelLive second = argument.channels.value(1, argument.channels.constFirst());
        AppRouter::instance()->pop(QVariantMap{{QStringLiteral("index"), argument.channels.size() > 1 ? 1 : 0},
                                               {QStringLiteral("streamId"), *second.stream_id}});
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(screen->currentStreamId(), *second.stream_id);
        QCOMPARE(screen->markedRow(), -1);
    }

    // The recorded programmes of the previewed channel are listed newest first; one chosen
    // plays from its own start for its own length; choosing a channel goes back to "now".
    void aRecordedProgrammePlaysFromItsStart()
    {
        const auto screen = playing();
        CatchupProgrammes *programmes = screen->programmes();
        QAbstractItemModelTester tester(programmes, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A channel with a guide (the panel has none for some).
        const QStringList guides = column(*screen, "epg_channel_id");
        const int row = int(
            std::find_if(guides.begin(), guides.end(), [](const QString &id) { return !id.isEmpty() && id != "null"; })
            - guides.begin());
        QVERIFY(row < guides.size());
        if (row != 0) {
            QSignalSpy started(screen.get(), &CatchupController::previewOpened);
            screen->chooseChannel(row);
            QTRY_COMPARE(started.size(), 1);
        }
        QTRY_VERIFY(programmes->answered());
        QVERIFY(programmes->rowCount() > 10);
        const QDateTime now = QDateTime::currentDateTime();
        for (int at = 0; at < programmes->rowCount(); ++at) {
            QVERIFY(programmes->at(at)->end <= now);
            if (at > 0)
                QVERIFY(programmes->at(at)->start < programmes->at(at - 1)->start);
        }
        QVERIFY(!programmes->data(programmes->index(0), CatchupProgrammes::TitleRole).toString().isEmpty());

        QSignalSpy opened(screen.get(), &CatchupController::previewOpened);
        screen->chooseProgramme(2);
        QTRY_COMPARE(opened.size(), 1);
        const Programme chosen = *programmes->at(2);
        const UserModel account = *QCoro::waitFor(AuthLocale::getUser());
        const QUrlQuery query = queryOf(screen->previewAddress());
        QCOMPARE(query.queryItemValue(QStringLiteral("start")),
                 StreamAddress::catchupStartText(
                     account, StreamAddress::Clock::time_point(std::chrono::seconds(chosen.start.toSecsSinceEpoch()))));
        QCOMPARE(query.queryItemValue(QStringLiteral("duration")), QStringLiteral("30"));
        QCOMPARE(screen->playingProgramme(), 2);

        // The channel row plays "from now" again.
        screen->chooseChannel(row);
        QTRY_COMPARE(opened.size(), 2);
        QCOMPARE(screen->playingProgramme(), -1);
        QVERIFY(queryOf(screen->previewAddress()).queryItemValue(QStringLiteral("duration")).toInt() >= 1440);
    }

    // Which guide entries can be played back, and in which order.
    void recordedProgrammes_data()
    {
        QTest::addColumn<QList<EpgModel>>("guide");
        QTest::addColumn<OptText>("archiveDays");
        QTest::addColumn<QList<int>>("startMinutes"); // of what is kept, in its order

        QTest::newRow("newest first") << QList<EpgModel>{entry(kNow, -300, 30, "1"), entry(kNow, -60, 30, "1"),
                                                         entry(kNow, -120, 30, "1")}
                                      << OptText("7") << QList<int>{-60, -120, -300};
        QTest::newRow("marked as the panels mark it")
            << QList<EpgModel>{entry(kNow, -60, 30, "1"), entry(kNow, -90, 30, "true"), entry(kNow, -120, 30, "0"),
                               entry(kNow, -150, 30, "null"), entry(kNow, -180, 30, "")}
            << OptText("7") << QList<int>{-60, -90};
        QTest::newRow("running and future programmes are not recorded yet")
            << QList<EpgModel>{entry(kNow, -10, 30, "1"), entry(kNow, 30, 30, "1"), entry(kNow, -30, 30, "1")}
            << OptText("7") << QList<int>{-30};
        QTest::newRow("older than the archive depth")
            << QList<EpgModel>{entry(kNow, -3 * 1440 - 30, 30, "1"), entry(kNow, -3 * 1440 + 30, 30, "1")}
            << OptText("3") << QList<int>{-3 * 1440 + 30};
        QTest::newRow("unreadable depth: no limit")
            << QList<EpgModel>{entry(kNow, -30 * 1440, 30, "1")} << OptText() << QList<int>{-30 * 1440};
        EpgModel unreadable = entry(kNow, -60, 30, "1");
        unreadable.start_timestamp = QStringLiteral("soon");
        EpgModel backwards = entry(kNow, -60, 30, "1");
        std::swap(backwards.start_timestamp, backwards.stop_timestamp);
        QTest::newRow("unreadable or backward times")
            << QList<EpgModel>{unreadable, backwards, entry(kNow, -120, 30, "1")} << OptText("7") << QList<int>{-120};
    }
    void recordedProgrammes()
    {
        QFETCH(QList<EpgModel>, guide);
        QFETCH(OptText, archiveDays);
        QFETCH(QList<int>, startMinutes);
        const QList<Programme> kept = CatchupProgrammes::recorded(guide, QString(), archiveDays, kNow);
        QList<int> minutes;
        for (const Programme &programme : kept)
            minutes << int(kNow.secsTo(programme.start) / 60);
        QCOMPARE(minutes, startMinutes);
        if (!kept.isEmpty())
            QCOMPARE(kept.constFirst().title, QStringLiteral("Title"));
    }

    // Times given only as the panel's texts are read in the panel's zone.
    void programmeTextsInThePanelZone()
    {
        EpgModel text;
        text.start = QStringLiteral("2025-03-05 20:00:00");
        text.end = QStringLiteral("2025-03-05 20:30:00");
        text.has_archive = QStringLiteral("1");
        const QList<Programme> kept = CatchupProgrammes::recorded({text}, QStringLiteral("Asia/Tokyo"), {}, kNow);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.constFirst().start.toUTC(), QDateTime(QDate(2025, 3, 5), QTime(11, 0), Qt::UTC));
    }

    // A locked category asks for the parental code and lists nothing before it.
    void aLockedCategoryAsksForTheCode()
    {
        CatchupController probe;
        const QString id = categoryIds(probe).at(0);
        const CategoryModel category = *probe.categories()->categoryById(id);
        QVERIFY(!QCoro::waitFor(ChannelsLocale::updateParentalItem(QStringLiteral("lives"),
                                                                   QString::number(*category.id), QStringLiteral("1")))
                     .isEmpty());
        QCoro::waitFor(CatchupCubit::instance()->initialCatchUp());

        CatchupController screen;
        QSignalSpy asked(&screen, &CatchupController::parentalCodeNeeded);
        screen.chooseCategoryRow(0);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().at(0).toString(), id);
        QTest::qWait(100);
        QVERIFY(!screen.listShown());
        screen.openCategory(id);
        QVERIFY(!column(screen).isEmpty());
    }

    // Refresh rebuilds the categories from the store without touching the preview; with no
    // account logged in a channel cannot start and the preview stays as it was.
    void refreshAndNoAccountLeaveThePreview()
    {
        const auto screen = playing();
        const QString address = screen->previewAddress();
        QSignalSpy opened(screen.get(), &CatchupController::previewOpened);
        screen->refresh();
        QTest::qWait(200);
        QCOMPARE(screen->previewAddress(), address);
        QCOMPARE(screen->markedRow(), 0);

        QVERIFY(QCoro::waitFor(AuthLocale::logOut()));
        screen->chooseChannel(1);
        QTest::qWait(300);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(screen->previewAddress(), address);
    }
};

QTEST_MAIN(TestCatchup)
#include "tst_catchup.moc"
