/*
 * Checks CatalogueListModel, a list model given a CatalogueQuery through setQuery() and filled
 * page by page through canFetchMore() and fetchMore(). The store holds 450 live channels, written
 * once in initTestCase. The cases follow paging, what stays shown while a newer query loads, role
 * names and column-limited queries. They also cover dropping answers to superseded queries,
 * agreement with the stores' whole-list calls, the category filter, and the empty list without an
 * account. QAbstractItemModelTester watches most models for inconsistent signals and row counts.
 */
#include "presentation/widgets/catalogue/catalogue_list_model.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/recent_locale.h"
#include "support/settle.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Lets CatalogueQuery travel through QTest data columns.
Q_DECLARE_METATYPE(CatalogueQuery)

namespace {
ChannelLive live(int n, const QString &category)
{
    // tv_archive alternates with n, so odd-numbered channels carry catch-up.
    return ChannelLive::fromJson({{QStringLiteral("name"), QStringLiteral("Channel %1").arg(n)},
                                  {QStringLiteral("stream_id"), n},
                                  {QStringLiteral("stream_type"), QStringLiteral("live")},
                                  {QStringLiteral("category_id"), category},
                                  {QStringLiteral("tv_archive"), n % 2}});
}

QList<ChannelLive> lives(int count)
{
    QList<ChannelLive> channels;
    // Categories cycle as n % 3, so of the 450 channels, 150 fall in each of 0, 1 and 2.
    for (int n = 1; n <= count; ++n)
        channels.append(live(n, QString::number(n % 3)));
    return channels;
}

CategoryModel category(const QString &id, const QString &name, const QString &hidden = QStringLiteral("0"))
{
    CategoryModel made;
    made.category_id = id;
    made.category_name = name;
    made.is_hide = hidden;
    made.parental_control = QStringLiteral("0");
    return made;
}

QStringList namesOf(const CatalogueListModel &model, const char *field = "name")
{
    // Looks the role up by its name, so the helper serves any model kind; a field a row does not
    // hold reads as an empty string.
    const int role = model.roleNames().key(field);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row), role).toString();
    return names;
}

QStringList namesOf(const QList<ChannelLive> &channels)
{
    QStringList names;
    for (const ChannelLive &channel : channels)
        names << channel.name.value_or(QString());
    return names;
}

// Loads every page of the current query.
void loadAll(CatalogueListModel &model)
{
    QTRY_VERIFY(!model.loading());
    // Only one page can be in flight, so each fetchMore waits for loading to end before asking
    // again.
    while (model.canFetchMore({})) {
        model.fetchMore({});
        QTRY_VERIFY(!model.loading());
    }
}
} // namespace

class TestCatalogueListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useFreshDataDirectory();
        saveActiveAccount(QStringLiteral("main"));
        LiveLocale store;
        // Written once for all cases; shownCategories adds categories and the last case clears the
        // stored data.
        QVERIFY(QCoro::waitFor(store.saveLiveByCaty(lives(450))));
    }

    void pagesFollowTheView();
    void previousRowsStayUntilTheNewerArrive();
    void rolesAreTheRecordFields();
    void rowsHoldTheQueryColumns();
    void newerQueryDropsOlderAnswers();
    void sameRowsAsTheWholeListOperations_data();
    void sameRowsAsTheWholeListOperations();
    void shownCategories_data();
    void shownCategories();
    void withoutActiveAccountTheListIsEmpty();
};

void TestCatalogueListModel::pagesFollowTheView()
{
    CatalogueListModel model(QStringLiteral("lives"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy firstPage(&model, &CatalogueListModel::firstPageLoaded);
    // With no query set, there is nothing to fetch.
    QVERIFY(!model.canFetchMore({}));

    model.setQuery(LiveLocale::allLivesQuery());
    QVERIFY(firstPage.wait());
    QCOMPARE(model.rowCount(), CatalogueListModel::kFirstPageSize);
    QVERIFY(model.canFetchMore({}));

    model.fetchMore({});
    QVERIFY(model.loading());
    // While a page is loading, canFetchMore is false, so a view cannot queue a second request.
    QVERIFY(!model.canFetchMore({})); // one page at a time
    QTRY_COMPARE(model.rowCount(), CatalogueListModel::kFirstPageSize + CatalogueListModel::kPageSize);
    model.fetchMore({});
    QTRY_COMPARE(model.rowCount(), 450);
    QTRY_VERIFY(!model.loading());
    QVERIFY(!model.canFetchMore({}));
    QCOMPARE(firstPage.size(), 1);
    QCOMPARE(namesOf(model), namesOf(lives(450)));
    // get() gives the record's fields by row; past the last row it gives an empty map.
    QCOMPARE(model.get(449).value(QStringLiteral("stream_id")).toString(), QStringLiteral("450"));
    QVERIFY(model.get(450).isEmpty());

    // Setting the query again starts over from the first page.
    model.setQuery(LiveLocale::allLivesQuery());
    QVERIFY(firstPage.wait());
    QCOMPARE(model.rowCount(), CatalogueListModel::kFirstPageSize);
}

// A newer query leaves the rows shown, and get() on them, as they were until its first page
// arrives; then one reset swaps the lists, even when the newer one is empty or holds other
// columns (an empty list gets its rows inserted). A list never shows empty in between.
void TestCatalogueListModel::previousRowsStayUntilTheNewerArrive()
{
    CatalogueListModel model(QStringLiteral("lives"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy firstPage(&model, &CatalogueListModel::firstPageLoaded);
    model.setQuery(LiveLocale::allLivesQuery());
    loadAll(model);
    QCOMPARE(model.rowCount(), 450);

    // Searching for Channel 44 matches Channel 44 and Channel 440 to 449, eleven rows, and this
    // query holds only the name column.
    CatalogueQuery named = LiveLocale::livesByNameQuery(QStringLiteral("Channel 44"));
    named.columns = QStringList{QStringLiteral("name")};
    struct Step
    {
        CatalogueQuery query;
        QStringList before; // the first names shown while the query is on its way
        int rows; // shown once it arrived
    };
    // Each step's before list is what the previous step left: first all channels, then the search
    // result. The third step starts from the empty zzz result, and category 1 then shows 50 of its
    // 150 rows after the first page.
    const QList<Step> steps{{named, {"Channel 1", "Channel 2"}, 11},
                            {LiveLocale::livesByNameQuery(QStringLiteral("zzz")), {"Channel 44", "Channel 440"}, 0},
                            {LiveLocale::liveByIdQuery(QStringLiteral("1")), {}, 50}};
    for (const Step &step : steps) {
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy counts(&model, &CatalogueListModel::countChanged);
        const int shown = model.rowCount();
        const QVariantMap firstRow = model.get(0);
        firstPage.clear();
        model.setQuery(step.query);
        // Right after setQuery, the old rows, their count and get() are unchanged, while replacing
        // and loading are set.
        QVERIFY(model.replacing());
        QVERIFY(model.loading());
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(model.rowCount(), shown);
        QCOMPARE(namesOf(model).mid(0, 2), step.before);
        QCOMPARE(model.get(0), firstRow);

        QVERIFY(firstPage.wait());
        QVERIFY(!model.replacing());
        QCOMPARE(model.rowCount(), step.rows);
        // Into an empty list the rows are inserted (views make the first one current).
        QCOMPARE(resets.size(), shown == 0 ? 0 : 1);
        QCOMPARE(inserted.size(), shown == 0 ? 1 : 0);
        QCOMPARE(removed.size(), 0);
        // countChanged fires at most once per swap and only when the count differs; in these three
        // steps the count always differs.
        QCOMPARE(counts.size(), shown == step.rows ? 0 : 1);
    }
    // The name-only columns of the first step are gone, and the category rows carry category_id,
    // all of them 1.
    QCOMPARE(namesOf(model, "category_id"), QStringList(50, QStringLiteral("1")));

    // Emptied while a newer query is on its way: empty at once, and it stays so.
    model.setQuery(LiveLocale::allLivesQuery());
    // clear() right after setQuery drops the pending query, so its page never refills the list.
    model.clear();
    QVERIFY(!model.replacing());
    QCOMPARE(model.rowCount(), 0);
}

void TestCatalogueListModel::rolesAreTheRecordFields()
{
    CatalogueListModel model(QStringLiteral("lives"));
    const auto roles = model.roleNames();
    for (const char *field :
         {"id", "name", "stream_id", "stream_icon", "tv_archive", "tv_archive_duration", "category_id", "is_favourite"})
        QVERIFY2(roles.key(field, -1) != -1, field);

    CatalogueListModel categories(QStringLiteral("categories"));
    for (const char *field : {"category_id", "category_name", "parental_control", "is_hide"})
        QVERIFY2(categories.roleNames().key(field, -1) != -1, field);
}

// A query that names its columns: every page holds those and the row id (which the next
// page starts from); the other roles read nothing, and get() gives the columns held.
void TestCatalogueListModel::rowsHoldTheQueryColumns()
{
    CatalogueListModel model(QStringLiteral("lives"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    CatalogueQuery query = LiveLocale::allLivesQuery();
    query.columns = QStringList{QStringLiteral("name"), QStringLiteral("stream_id")};
    model.setQuery(query);
    loadAll(model);
    QCOMPARE(namesOf(model), namesOf(lives(450)));
    QCOMPARE(namesOf(model, "stream_id").constLast(), QStringLiteral("450"));
    // category_id was not among the columns, so its role reads an empty string on every row.
    QCOMPARE(namesOf(model, "category_id"), QStringList(450, QString()));
    const QVariantMap row = model.get(449);
    // id is held even though the query did not name it, since the next page starts after it.
    QCOMPARE(row.keys(), (QStringList{"id", "name", "stream_id"}));
    QVERIFY(row.value(QStringLiteral("id")).toLongLong() > 0);
}

void TestCatalogueListModel::newerQueryDropsOlderAnswers()
{
    CatalogueListModel model(QStringLiteral("lives"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy firstPage(&model, &CatalogueListModel::firstPageLoaded);

    // Three queries in a row, as fast typing makes them: only the last one's rows show.
    model.setQuery(LiveLocale::allLivesQuery());
    // The three setQuery calls run back to back without waiting, so earlier answers may still be
    // on their way.
    model.setQuery(LiveLocale::livesByNameQuery(QStringLiteral("Channel 1")));
    model.setQuery(LiveLocale::livesByNameQuery(QStringLiteral("Channel 44")));
    QVERIFY(firstPage.wait());
    settle(); // room for a late answer to slip in
    // Only the last query's first page was taken; an earlier one landing would make this 2 or
    // change the names.
    QCOMPARE(firstPage.size(), 1);
    QCOMPARE(namesOf(model),
             (QStringList{"Channel 44", "Channel 440", "Channel 441", "Channel 442", "Channel 443", "Channel 444",
                          "Channel 445", "Channel 446", "Channel 447", "Channel 448", "Channel 449"}));

    // A page that was asked for before a new query does not land in the new list.
    model.setQuery(LiveLocale::allLivesQuery());
    QVERIFY(firstPage.wait());
    // This asks for the second page of all channels; the category 0 query set right after must not
    // receive it, so the rows are category 0's 150.
    model.fetchMore({});
    model.setQuery(LiveLocale::liveByIdQuery(QStringLiteral("0")));
    loadAll(model);
    settle();
    QCOMPARE(model.rowCount(), 150);

    // Emptied: nothing more arrives.
    model.setQuery(LiveLocale::allLivesQuery());
    model.clear();
    settle();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canFetchMore({}));
}

void TestCatalogueListModel::sameRowsAsTheWholeListOperations_data()
{
    QTest::addColumn<CatalogueQuery>("query");
    QTest::addColumn<QStringList>("expected");

    LiveLocale store;
    // Expected rows come from the store's own list calls, so the model must match them in content
    // and order.
    QTest::newRow("all") << LiveLocale::allLivesQuery() << namesOf(QCoro::waitFor(store.getAllLives()));
    QTest::newRow("category") << LiveLocale::liveByIdQuery(QStringLiteral("2"))
                              << namesOf(QCoro::waitFor(store.getLiveById(QStringLiteral("2"))));
    QTest::newRow("unknown category") << LiveLocale::liveByIdQuery(QStringLiteral("zz")) << QStringList{};
    QTest::newRow("name") << LiveLocale::livesByNameQuery(QStringLiteral("nel 2"))
                          << namesOf(QCoro::waitFor(store.getLivesByName(QStringLiteral("nel 2"))));
    QTest::newRow("catch-up") << LiveLocale::catchUpByCatyQuery(QStringLiteral("1"))
                              << namesOf(QCoro::waitFor(store.getCatchUpByCaty(QStringLiteral("1"))));

    RecentLocale recent;
    FavoriteLocale favourites;
    const QList<ChannelLive> all = QCoro::waitFor(store.getAllLives());
    // all follows the order the channels were saved, so all.at(3) is Channel 4 and all.at(300) is
    // Channel 301.
    QVERIFY(QCoro::waitFor(recent.updateLiveRecent(all.at(3).stream_id)));
    QVERIFY(QCoro::waitFor(favourites.updateLiveFav(all.at(300), true)));
    QTest::newRow("recent") << RecentLocale::recentLivesQuery() << QStringList{"Channel 4"};
    QTest::newRow("favourite") << FavoriteLocale::livesQuery() << QStringList{"Channel 301"};
}

void TestCatalogueListModel::sameRowsAsTheWholeListOperations()
{
    QFETCH(CatalogueQuery, query);
    QFETCH(QStringList, expected);
    CatalogueListModel model(QStringLiteral("lives"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setQuery(query);
    loadAll(model);
    QCOMPARE(namesOf(model), expected);
}

void TestCatalogueListModel::shownCategories_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // The hidden Movies A and Kids never show, and neither does Sports VOD, which is saved under
    // movies.
    QTest::newRow("all but hidden") << QString() << QStringList{"News", "Sports", "ESPORTS", "100% Music"};
    QTest::newRow("filter") << QStringLiteral("spo") << QStringList{"Sports", "ESPORTS"};
    // Matching ignores case either way, so SPO finds Sports and ESPORTS as spo does.
    QTest::newRow("filter upper-case") << QStringLiteral("SPO") << QStringList{"Sports", "ESPORTS"};
    // % is matched as a plain character rather than a wildcard, so only 100% Music is found.
    QTest::newRow("wildcards are plain") << QStringLiteral("%") << QStringList{"100% Music"};
    QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{};
}

void TestCatalogueListModel::shownCategories()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    const QList<CategoryModel> stored{category("1", "News"),       category("2", "Movies A", "1"),
                                      category("3", "Sports"),     category("4", "ESPORTS"),
                                      category("5", "100% Music"), category("6", "Kids", "1")};
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels(stored, QStringLiteral("lives"))));
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels({category("9", "Sports VOD")}, QStringLiteral("movies"))));

    CatalogueListModel model(QStringLiteral("categories"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setQuery(ChannelsLocale::shownCategoriesQuery(QStringLiteral("lives"), filter));
    loadAll(model);
    QCOMPARE(namesOf(model, "category_name"), expected);
}

void TestCatalogueListModel::withoutActiveAccountTheListIsEmpty()
{
    clearStoredData();
    CatalogueListModel model(QStringLiteral("lives"));
    QSignalSpy firstPage(&model, &CatalogueListModel::firstPageLoaded);
    model.setQuery(LiveLocale::allLivesQuery());
    // Without an account the page may fail before setQuery returns.
    QVERIFY(!firstPage.isEmpty() || firstPage.wait());
    // Without an account, the first page comes back empty and no further page is offered.
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canFetchMore({}));
}

QTEST_MAIN(TestCatalogueListModel)
#include "tst_catalogue_list_model.moc"
