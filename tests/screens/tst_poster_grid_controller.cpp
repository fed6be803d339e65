// The movies and series screens' rules against a real database: the fixed rows of each,
// what every row lists and marks, locked categories, the search, and the details route.
#include "presentation/screens/movies/movies_controller.h"
#include "presentation/screens/series/series_controller.h"

#include "logic/blocs/caty_bloc.h"
#include "main/routes.h"
#include "repository/api/api.h"
#include "repository/db/sql_db.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/favorite_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/recent_locale.h"
#include "repository/locale/serie_locale.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
CategoryModel category(const QString &id, const QString &name, bool locked = false)
{
    CategoryModel made;
    made.category_id = id;
    made.category_name = name;
    made.parental_control = locked ? QStringLiteral("1") : QStringLiteral("0");
    made.is_hide = QStringLiteral("0");
    return made;
}

// Categories 1 Drama, 2 Horror (locked), 3 Empty.
const QList<CategoryModel> kCategories{category("1", "Drama"), category("2", "Horror", true), category("3", "Empty")};

// 60 movies, stream ids 1 to 60: odd ones are dramas, even ones horror; movie n was added
// at 1,700,000,000 + n * 1000 s, except movie 7, added last of all; movie 3 has no name.
QList<ChannelMovie> movies()
{
    QList<ChannelMovie> list;
    for (int n = 1; n <= 60; ++n) {
        QVariantMap json{{"stream_id", n},
                         {"stream_type", "movie"},
                         {"category_id", n % 2 ? "1" : "2"},
                         {"added", QString::number(n == 7 ? 1800000000 : 1700000000 + n * 1000)}};
        if (n != 3)
            json.insert("name", n == 12 ? QStringLiteral("The Lost Road") : QStringLiteral("Movie %1").arg(n));
        list.append(ChannelMovie::fromJson(json));
    }
    return list;
}

// Series ids 1 to 4, all dramas but the last; series 2 is called "Lost Coast".
QList<ChannelSerie> series()
{
    QList<ChannelSerie> list;
    for (int n = 1; n <= 4; ++n) {
        list.append(ChannelSerie::fromJson(
            {{"series_id", n},
             {"stream_type", "series"},
             {"category_id", n < 4 ? "1" : "2"},
             {"name", n == 2 ? QStringLiteral("Lost Coast") : QStringLiteral("Serie %1").arg(n)}}));
    }
    return list;
}

void storeCatalogue(const QList<CategoryModel> &categories)
{
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels(categories, QStringLiteral("movies"))));
    QVERIFY(QCoro::waitFor(ChannelsLocale::saveChannels(categories, QStringLiteral("series"))));
    QVERIFY(QCoro::waitFor(MoviesLocale().saveAllMovies(movies())));
    QVERIFY(QCoro::waitFor(SerieLocale().saveAllSeries(series())));
    CatyBloc::instance()->add(InitialCatyEvent{});
    QTRY_COMPARE(CatyBloc::instance()->state().movies.size(), categories.size());
    QTRY_COMPARE(CatyBloc::instance()->state().series.size(), categories.size());
}

// The grid's items by one field ("stream_id" for movies, "series_id" for series), read to the end.
QStringList grid(PosterGridController &screen, const char *field = "stream_id")
{
    CatalogueListModel *items = screen.items();
    const auto settled = [items] { return !items->loading(); };
    if (!QTest::qWaitFor(settled))
        return {QStringLiteral("never loaded")};
    while (items->canFetchMore({})) {
        items->fetchMore({});
        if (!QTest::qWaitFor(settled))
            return {QStringLiteral("never loaded")};
    }
    const int role = items->roleNames().key(field);
    QStringList values;
    for (int row = 0; row < items->rowCount(); ++row)
        values << items->data(items->index(row), role).toString();
    return values;
}

int rowOfCategory(PosterGridController &screen, const QString &categoryId)
{
    QAbstractItemModel *rows = screen.categories();
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->data(rows->index(row, 0), CategoryRows::CategoryIdRole).toString() == categoryId)
            return row;
    }
    return -1;
}

QStringList numbers(int from, int to, int step = 1)
{
    QStringList list;
    for (int n = from; step > 0 ? n <= to : n >= to; n += step)
        list << QString::number(n);
    return list;
}

// A row id of `channels` by the stream id or series id it stores.
OptText rowIdOf(const QString &field, const QString &value)
{
    const QList<QVariantMap> rows = QCoro::waitFor(
        sqlDb().readDataQuery(QStringLiteral("channels"), {field + QStringLiteral(" = ?"), {value}, {}, {}}));
    return rows.isEmpty() ? OptText() : OptText(rows.constFirst().value(QStringLiteral("id")).toString());
}

void markMovie(int streamId, bool favourite)
{
    const OptText id = rowIdOf(QStringLiteral("stream_id"), QString::number(streamId));
    if (favourite) {
        ChannelMovie movie;
        movie.id = id;
        QVERIFY(QCoro::waitFor(FavoriteLocale().updateMovieFav(movie, true)));
    } else {
        QVERIFY(QCoro::waitFor(RecentLocale().updateVodRecent(id)));
    }
}
} // namespace

class TestPosterGridController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useFreshDataDirectory(); }
    void init()
    {
        clearStoredData();
        saveActiveAccount(QStringLiteral("posters"));
        storeCatalogue(kCategories);
        AppRouter::instance()->go(QStringLiteral("movies"));
    }

    // The fixed rows of each screen, then the categories.
    void fixedRows()
    {
        MoviesController movies;
        SeriesController series;
        QAbstractItemModelTester tester(movies.categories(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        using K = CategoryRows;
        const QList<K::Kind> movieKinds{K::SearchRow,        K::AllRow,       K::RecentRow,
                                        K::RecentlyAddedRow, K::FavouriteRow, K::CategoryRow};
        const QList<K::Kind> serieKinds{K::SearchRow, K::AllRow, K::RecentRow, K::FavouriteRow, K::CategoryRow};
        for (int row = 0; row < movieKinds.size(); ++row)
            QCOMPARE(movies.categories()->kindOf(row), movieKinds.at(row));
        for (int row = 0; row < serieKinds.size(); ++row)
            QCOMPARE(series.categories()->kindOf(row), serieKinds.at(row));
        QCOMPARE(movies.categories()->rowCount(), 5 + 3);
        QCOMPARE(series.categories()->rowCount(), 4 + 3);
        QCOMPARE(rowOfCategory(movies, "1"), 5);
        QCOMPARE(rowOfCategory(series, "1"), 4);
    }

    // No categories: the fixed rows alone, and nothing is listed.
    void withoutCategoriesNothingLoads()
    {
        storeCatalogue({});
        MoviesController movies;
        movies.start();
        QTest::qWait(300);
        QCOMPARE(movies.categories()->rowCount(), 5);
        QVERIFY(!movies.listShown());
        QCOMPARE(movies.items()->rowCount(), 0);
        QCOMPARE(movies.selectedEntry(), -1);
    }

    // Each row of the movies column: what it lists and which mark it sets. A category
    // clears the fixed rows' mark and the other way round.
    void movieRows_data()
    {
        QTest::addColumn<int>("row"); // a fixed row, or -1 for the category below
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("all") << 1 << QString() << 1 << numbers(1, 60);
        QTest::newRow("recent_view") << 2 << QString() << 2 << QStringList{"5", "40"};
        // The 50 latest, the last added first.
        QTest::newRow("Recently Added") << 3 << QString() << 3 << QStringList{"7"} + numbers(60, 12, -1).mid(0, 49);
        QTest::newRow("favourite") << 4 << QString() << 4 << QStringList{"9"};
        QTest::newRow("Drama") << -1 << QStringLiteral("1") << -1 << numbers(1, 59, 2);
        QTest::newRow("Empty") << -1 << QStringLiteral("3") << -1 << QStringList{};
    }
    void movieRows()
    {
        QFETCH(int, row);
        QFETCH(QString, categoryId);
        QFETCH(int, entry);
        QFETCH(QStringList, listed);
        markMovie(40, false);
        markMovie(5, false);
        markMovie(9, true);
        MoviesController movies;
        movies.start();
        QCOMPARE(movies.selectedEntry(), 1);
        QCOMPARE(grid(movies).size(), 60);
        QVERIFY(movies.listShown());
        movies.setCategoriesFocused(false);
        movies.chooseCategoryRow(row >= 0 ? row : rowOfCategory(movies, categoryId));
        QCOMPARE(movies.selectedEntry(), entry);
        QCOMPARE(movies.selectedCategoryId(), categoryId);
        QCOMPARE(grid(movies), listed);
        // Choosing a category brings the focus back to the column.
        QCOMPARE(movies.categoriesFocused(), row < 0);
    }

    // A locked category asks for the code and changes nothing until it is given.
    void lockedCategoryAsksFirst()
    {
        MoviesController movies;
        movies.start();
        QCOMPARE(grid(movies).size(), 60);
        QSignalSpy asked(&movies, &PosterGridController::parentalCodeNeeded);
        movies.chooseCategoryRow(rowOfCategory(movies, "2"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().constFirst().toString(), QStringLiteral("2"));
        QCOMPARE(movies.selectedEntry(), 1);
        QCOMPARE(grid(movies).size(), 60);
        movies.openCategory(QStringLiteral("2"));
        QCOMPARE(movies.selectedEntry(), -1);
        QCOMPARE(movies.selectedCategoryId(), QStringLiteral("2"));
        QCOMPARE(grid(movies), numbers(2, 60, 2));
    }

    // A search lists the names holding the text (case aside) and marks no row; one that
    // matches nothing empties the grid; clearing it lists everything, the marks unchanged.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("lost") << QStringLiteral("lost") << QStringList{"12"};
        QTest::newRow("one digit") << QStringLiteral("5") << QStringList{"5",  "15", "25", "35", "45", "50", "51", "52",
                                                                         "53", "54", "55", "56", "57", "58", "59"};
        QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        MoviesController movies;
        movies.start();
        movies.chooseCategoryRow(rowOfCategory(movies, "1"));
        QCOMPARE(grid(movies).size(), 30);
        movies.search(text);
        QCOMPARE(movies.selectedEntry(), 0);
        QCOMPARE(movies.selectedCategoryId(), QString());
        QVERIFY(!movies.categoriesFocused());
        QCOMPARE(grid(movies), listed);
        movies.search(QString());
        QCOMPARE(movies.selectedEntry(), 0);
        QCOMPARE(grid(movies).size(), 60);
    }

    // The series column: "favourite" is its third fixed row; a series search; a poster opens
    // the series details with that series.
    void series()
    {
        const OptText rowId = rowIdOf(QStringLiteral("series_id"), QStringLiteral("3"));
        ChannelSerie favourite;
        favourite.id = rowId;
        QVERIFY(QCoro::waitFor(FavoriteLocale().updateSerieFav(favourite, true)));
        SeriesController series;
        series.start();
        QCOMPARE(grid(series, "series_id"), numbers(1, 4));
        series.chooseCategoryRow(3);
        QCOMPARE(series.selectedEntry(), 3);
        QCOMPARE(grid(series, "series_id"), QStringList{"3"});
        series.search(QStringLiteral("LOST"));
        QCOMPARE(grid(series, "series_id"), QStringList{"2"});

        QSignalSpy pushed(AppRouter::instance(), &AppRouter::pushRequested);
        series.openItem(0);
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("series-details"));
        const QVariant argument = pushed.constFirst().at(1);
        QCOMPARE(argument.metaType(), QMetaType::fromType<ChannelSerie>());
        QCOMPARE(argument.value<ChannelSerie>().name, OptText(QStringLiteral("Lost Coast")));
        series.openItem(5); // no such poster
        QCOMPARE(pushed.size(), 1);
    }

    // A poster opens the movie details with that movie, once however often it is pressed
    // while its record is read; pressed again once it opened, it opens again.
    void posterOpensDetails()
    {
        MoviesController movies;
        movies.start();
        QCOMPARE(grid(movies).size(), 60);
        QSignalSpy pushed(AppRouter::instance(), &AppRouter::pushRequested);
        movies.openItem(11);
        movies.openItem(11);
        movies.openItem(12);
        QTRY_COMPARE(pushed.size(), 1);
        // A read queued behind the second press's has answered: that press is over too.
        QCoro::waitFor(readCataloguePage(movies.items()->query(), 0, 1));
        QCoreApplication::processEvents();
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(AppRouter::instance()->currentRoute(), QStringLiteral("movies-details"));
        const ChannelMovie movie = pushed.constFirst().at(1).value<ChannelMovie>();
        QCOMPARE(movie.stream_id, OptText(QStringLiteral("12")));
        QCOMPARE(movie.name, OptText(QStringLiteral("The Lost Road")));
        QVERIFY(movie.id.has_value());
        // The grid holds a tile's few columns; the details get the whole record.
        QVERIFY(movies.items()->get(11).value(QStringLiteral("category_id")).isNull());
        QCOMPARE(movie.category_id, OptText(QStringLiteral("2")));
        movies.openItem(12);
        QTRY_COMPARE(pushed.size(), 2);
    }
};

QTEST_MAIN(TestPosterGridController)
#include "tst_poster_grid_controller.moc"
