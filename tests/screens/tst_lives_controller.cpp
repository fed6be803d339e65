// The live TV screen's rules against a real database and the local panel's account: what
// is listed, marked, played in the preview and handed to the full-window player.
#include "logic/cubits/settings_cubit.h"
#include "presentation/screens/live/lives_controller.h"

#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/favorites_cubit.h"
#include "main/routes.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/models/video_player.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
CategoryModel category(const QString &id, const QString &name, bool locked = false, bool hidden = false)
{
    CategoryModel made;
    made.category_id = id;
    made.category_name = name;
    made.parental_control = locked ? QStringLiteral("1") : QStringLiteral("0");
    made.is_hide = hidden ? QStringLiteral("1") : QStringLiteral("0");
    return made;
}

ChannelLive channel(int streamId, const QString &categoryId, const QString &name)
{
    QVariantMap json{{QStringLiteral("stream_id"), streamId},
                     {QStringLiteral("stream_type"), QStringLiteral("live")},
                     {QStringLiteral("category_id"), categoryId}};
    if (!name.isEmpty())
        json.insert(QStringLiteral("name"), name);
    return ChannelLive::fromJson(json);
}

// Five categories (Sports locked, Kids hidden, Empty without channels) and six channels,
// in this order: 101 and 102 News, 103 Sports, 104 and 105 ESPORTS, 106 News without name.
void storeCatalogue(const QList<CategoryModel> &categories)
{
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels(categories, QStringLiteral("lives"))));
    const QList<ChannelLive> channels{channel(101, "1", "News One"),    channel(102, "1", "News Two"),
                                      channel(103, "2", "Sports Live"), channel(104, "4", "Esports A"),
                                      channel(105, "4", "Esports B"),   channel(106, "1", QString())};
    QVERIFY(QCoro::waitFor(LiveLocale().saveLiveByCaty(channels)));
    CatyBloc::instance()->add(InitialCatyEvent{});
    QTRY_COMPARE(CatyBloc::instance()->state().lives.size(), categories.size());
}

const QList<CategoryModel> kCategories{category("1", "News"), category("2", "Sports", true),
                                       category("3", "Kids", false, true), category("4", "ESPORTS"),
                                       category("5", "Empty")};

QStringList column(LivesController &live, const char *field = "stream_id")
{
    return listedValues(live.channels(), field);
}

QStringList categoryTitles(LivesController &live)
{
    QAbstractItemModel *rows = live.categories();
    QStringList titles;
    for (int row = live.categories()->fixedRows(); row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        titles << rows->data(index, CategoryRows::NumberRole).toString() + u' '
                + rows->data(index, CategoryRows::NameRole).toString();
    }
    return titles;
}

int rowOfCategory(LivesController &live, const QString &categoryId)
{
    QAbstractItemModel *rows = live.categories();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->data(rows->index(row, 0), CategoryRows::CategoryIdRole).toString() == categoryId)
            return row;
    }
    return -1;
}

QStringList recentIds()
{
    QStringList ids;
    for (const ChannelLive &live : QCoro::waitFor(RecentLocale().getRecentLives()))
        ids << live.stream_id.value_or(QString());
    return ids;
}

// The full-window page's argument of the last push, and the number of pushes.
struct PushWatch
{
    QSignalSpy spy{AppRouter::instance(), &AppRouter::pushRequested};
    VideoLiveModel last() const { return spy.constLast().at(1).value<VideoLiveModel>(); }
};
} // namespace

class TestLivesController : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;

    // A screen whose start has played the first channel of "all", with its column read.
    std::unique_ptr<LivesController> started()
    {
        auto live = std::make_unique<LivesController>();
        QSignalSpy opened(live.get(), &LivesController::previewOpened);
        live->start();
        if (!QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 10000) || column(*live).size() != 6)
            qFatal("the first channel was never played");
        return live;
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
        storeCatalogue(kCategories);
        FavoritesCubit::instance()->initialFavourites();
        // The router's stack holds the live screen alone.
        AppRouter::instance()->go(QStringLiteral("live"));
    }
    void cleanupTestCase() { m_panel.reset(); }

    // Hidden categories take no row and no number; the filter lists the names holding its
    // text (case aside), numbered from 1; closing it lists all again.
    void categoryRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("no filter") << QString() << QStringList{"1 News", "2 Sports", "3 ESPORTS", "4 Empty"};
        QTest::newRow("spo") << QStringLiteral("spo") << QStringList{"1 Sports", "2 ESPORTS"};
        QTest::newRow("capitals") << QStringLiteral("NEWS") << QStringList{"1 News"};
        QTest::newRow("hidden name") << QStringLiteral("kids") << QStringList{};
    }
    void categoryRows()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, titles);
        LivesController live;
        QAbstractItemModelTester tester(live.categories(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        live.chooseCategoryRow(0);
        QVERIFY(live.filterOpen());
        live.setFilterText(filter);
        QCOMPARE(categoryTitles(live), titles);
        live.closeFilter();
        QVERIFY(!live.filterOpen());
        QCOMPARE(categoryTitles(live).size(), 4);
        QCOMPARE(
            live.categories()->data(live.categories()->index(rowOfCategory(live, "2"), 0), CategoryRows::LockedRole),
            QVariant(true));
    }

    // No live categories: the four fixed rows, nothing listed and nothing played.
    void withoutCategoriesNothingLoads()
    {
        storeCatalogue({});
        LivesController live;
        live.start();
        QTest::qWait(300);
        QCOMPARE(live.categories()->rowCount(), live.categories()->fixedRows());
        QVERIFY(!live.listShown());
        QVERIFY(!live.hasCurrent());
        QCOMPARE(live.previewIndex(), -1);
        QVERIFY(live.playlistAddresses().isEmpty());
    }

    // "all" is marked, every channel listed, the first one played from a playlist of them
    // all and marked recently viewed.
    void startPlaysTheFirstOfAll()
    {
        const auto live = started();
        QCOMPARE(live->selectedEntry(), 1);
        QVERIFY(live->categoriesFocused());
        QVERIFY(live->listShown());
        QCOMPARE(column(*live), (QStringList{"101", "102", "103", "104", "105", "106"}));
        QCOMPARE(live->currentStreamId(), QStringLiteral("101"));
        QCOMPARE(live->previewIndex(), 0);
        QCOMPARE(live->playlistAddresses().size(), 6);
        QVERIFY(live->playlistAddresses().constFirst().contains(QStringLiteral("/101")));
        QTRY_COMPARE(recentIds(), QStringList{"101"});
    }

    // The stream format chosen in the settings goes into the next addresses played.
    void streamFormatReachesTheNextAddresses()
    {
        SettingsCubit::instance()->updateStreamFormat(QStringLiteral(".ts"));
        const auto live = started();
        SettingsCubit::instance()->updateStreamFormat(QString());
        QVERIFY2(live->playlistAddresses().constFirst().contains(QStringLiteral("/101.ts")),
                 "the format is in the address");
    }

    // Each entry of the category column lists its channels and plays the first; an empty
    // list takes the preview away and stops it.
    void categoryChoices_data()
    {
        QTest::addColumn<int>("row"); // a fixed row, or -1 for the category below
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("recent_view") << 2 << QString() << 2 << QStringList{"101", "102"};
        QTest::newRow("favourite, none") << 3 << QString() << 3 << QStringList{};
        QTest::newRow("News") << -1 << QStringLiteral("1") << -1 << QStringList{"101", "102", "106"};
        QTest::newRow("Empty") << -1 << QStringLiteral("5") << -1 << QStringList{};
    }
    void categoryChoices()
    {
        QFETCH(int, row);
        QFETCH(QString, categoryId);
        QFETCH(int, entry);
        QFETCH(QStringList, listed);
        const auto live = started();
        live->chooseChannel(1); // the focus went to the channel column
        QVERIFY(!live->categoriesFocused());
        QTRY_COMPARE(recentIds(), (QStringList{"101", "102"}));
        QSignalSpy current(live.get(), &LivesController::currentChanged);
        live->chooseCategoryRow(row >= 0 ? row : rowOfCategory(*live, categoryId));
        QVERIFY(live->categoriesFocused());
        QCOMPARE(live->selectedEntry(), entry);
        QCOMPARE(live->selectedCategoryId(), categoryId);
        QCOMPARE(column(*live), listed);
        QTRY_VERIFY(!current.isEmpty());
        if (listed.isEmpty()) {
            QVERIFY(!live->hasCurrent());
            QCOMPARE(live->previewIndex(), -1);
        } else {
            QCOMPARE(live->currentStreamId(), listed.constFirst());
            QTRY_COMPARE(live->previewIndex(), 0);
            QCOMPARE(live->playlistAddresses().size(), listed.size());
        }
    }

    // A locked category asks for the code and changes nothing until it is given; once open,
    // its mark stays on it whatever the filter lists.
    void lockedCategoryAsksFirst()
    {
        const auto live = started();
        QSignalSpy asked(live.get(), &LivesController::parentalCodeNeeded);
        live->chooseCategoryRow(rowOfCategory(*live, "2"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().constFirst().toString(), QStringLiteral("2"));
        QCOMPARE(live->selectedEntry(), 1);
        QCOMPARE(live->currentStreamId(), QStringLiteral("101"));
        QCOMPARE(live->previewIndex(), 0);
        QCOMPARE(column(*live).size(), 6);

        QSignalSpy opened(live.get(), &LivesController::previewOpened);
        live->openCategory(QStringLiteral("2"));
        QTRY_VERIFY(!opened.isEmpty());
        QCOMPARE(live->selectedCategoryId(), QStringLiteral("2"));
        QCOMPARE(live->currentStreamId(), QStringLiteral("103"));
        live->chooseCategoryRow(0);
        live->setFilterText(QStringLiteral("SPORTS")); // ESPORTS now takes Sports' place
        QCOMPARE(categoryTitles(*live), (QStringList{"1 Sports", "2 ESPORTS"}));
        QCOMPARE(live->selectedCategoryId(), QStringLiteral("2"));
    }

    // The previewed channel chosen again opens the full window on the shown list; the
    // channel the page ends on plays in the preview. A page closed with nothing leaves the
    // preview stopped and the channel chosen: choosing it opens the page again.
    void previewedChannelOpensTheFullWindow()
    {
        const auto live = started();
        PushWatch pushes;
        live->chooseChannel(1);
        QCOMPARE(live->previewIndex(), 1);
        QCOMPARE(live->currentStreamId(), QStringLiteral("102"));
        QTRY_COMPARE(recentIds(), (QStringList{"101", "102"}));
        QCOMPARE(pushes.spy.size(), 0);

        live->chooseChannel(1);
        QTRY_COMPARE(pushes.spy.size(), 1);
        QCOMPARE(pushes.last().startIndex, 1);
        QCOMPARE(pushes.last().isCatchup, false);
        QCOMPARE(pushes.last().channels.size(), 6);
        QCOMPARE(live->previewIndex(), -1);

        QSignalSpy opened(live.get(), &LivesController::previewOpened);
        AppRouter::instance()->pop(QVariantMap{{QStringLiteral("index"), 3},
                                               {QStringLiteral("channel"), QVariant()},
                                               {QStringLiteral("streamId"), QStringLiteral("104")}});
        QTRY_VERIFY(!opened.isEmpty());
        QCOMPARE(live->currentStreamId(), QStringLiteral("104"));
        QCOMPARE(live->currentIndex(), 3);
        QCOMPARE(live->previewIndex(), 3);

        live->chooseChannel(3);
        QTRY_COMPARE(pushes.spy.size(), 2);
        QCOMPARE(pushes.last().startIndex, 3);
        AppRouter::instance()->pop(QVariant());
        QTest::qWait(100);
        QCOMPARE(live->previewIndex(), -1);
        QCOMPARE(live->currentStreamId(), QStringLiteral("104"));
        live->chooseChannel(3);
        QTRY_COMPARE(pushes.spy.size(), 3);
    }

    // The preview's full-window action, pressed twice at once: one page, on the list the
    // previewed channel was chosen from, also after a search or another category replaced
    // the column; the channel it ends on plays from that same list.
    void previewFullWindowOpensThePlayingList_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("categoryId");
        QTest::newRow("shown list") << QString() << QString();
        QTest::newRow("after a search") << QStringLiteral("Esports") << QString();
        QTest::newRow("after another category") << QString() << QStringLiteral("4");
    }
    void previewFullWindowOpensThePlayingList()
    {
        QFETCH(QString, search);
        QFETCH(QString, categoryId);
        const auto live = started();
        live->chooseChannel(2);
        QTRY_COMPARE(live->previewIndex(), 2);
        if (!search.isEmpty())
            live->search(search);
        if (!categoryId.isEmpty()) {
            // A category plays its first channel: the preview's list is then that one.
            QSignalSpy opened(live.get(), &LivesController::previewOpened);
            live->openCategory(categoryId);
            QTRY_VERIFY(!opened.isEmpty());
            live->chooseChannel(1);
            QTRY_COMPARE(live->previewIndex(), 1);
            live->search(QStringLiteral("News"));
        }
        QCOMPARE(column(*live).size(), search.isEmpty() && categoryId.isEmpty() ? 6 : 2);
        const int playing = live->currentIndex();
        const int listed = categoryId.isEmpty() ? 6 : 2;

        PushWatch pushes;
        live->openFullScreen();
        live->openFullScreen();
        QTRY_COMPARE(pushes.spy.size(), 1);
        // A read queued behind the second press's has answered: that press is over too.
        QCoro::waitFor(readCataloguePage(LiveLocale::allLivesQuery(), 0, 1));
        QCoreApplication::processEvents();
        QCOMPARE(pushes.spy.size(), 1);
        QCOMPARE(pushes.last().startIndex, playing);
        QCOMPARE(pushes.last().channels.size(), listed);
        QCOMPARE(live->previewIndex(), -1);

        QSignalSpy opened(live.get(), &LivesController::previewOpened);
        const ChannelLive last = pushes.last().channels.constLast();
        AppRouter::instance()->pop(QVariantMap{{QStringLiteral("index"), listed - 1},
                                               {QStringLiteral("channel"), QVariant()},
                                               {QStringLiteral("streamId"), *last.stream_id}});
        QTRY_VERIFY(!opened.isEmpty());
        QCOMPARE(live->currentStreamId(), *last.stream_id);
        QCOMPARE(live->previewIndex(), listed - 1);
        QCOMPARE(live->playlistAddresses().size(), listed);

        // Pressed again, it opens that list once more.
        live->openFullScreen();
        QTRY_COMPARE(pushes.spy.size(), 2);
        QCOMPARE(pushes.last().startIndex, listed - 1);
        QCOMPARE(pushes.last().channels.size(), listed);
        AppRouter::instance()->pop(QVariant());
    }

    // A search lists the matching channels and leaves the preview alone. Its rows are new
    // records: the channel that plays, chosen there, plays again from the search's list;
    // chosen once more it opens the full window. An emptied search lists every channel,
    // still without playing.
    void searchListsWithoutPlaying()
    {
        const auto live = started();
        PushWatch pushes;
        live->search(QStringLiteral("One"));
        QCOMPARE(column(*live), QStringList{"101"});
        QCOMPARE(live->selectedEntry(), 0);
        QVERIFY(!live->categoriesFocused());
        QCOMPARE(live->playlistAddresses().size(), 6);
        QCOMPARE(live->currentStreamId(), QStringLiteral("101"));

        QSignalSpy opened(live.get(), &LivesController::previewOpened);
        live->chooseChannel(0);
        QTRY_VERIFY(!opened.isEmpty());
        QCOMPARE(pushes.spy.size(), 0);
        QCOMPARE(live->playlistAddresses().size(), 1);
        QCOMPARE(live->previewIndex(), 0);
        live->chooseChannel(0);
        QTRY_COMPARE(pushes.spy.size(), 1);
        QCOMPARE(pushes.last().channels.size(), 1);
        AppRouter::instance()->pop(QVariant());

        live->search(QString());
        QCOMPARE(column(*live).size(), 6);
        QCOMPARE(live->selectedEntry(), 0);
        QCOMPARE(live->playlistAddresses().size(), 1);
    }
};

QTEST_MAIN(TestLivesController)
#include "tst_lives_controller.moc"
