import QtQuick
import QtTest
import Zentrova

// The movies and series screens with the keys alone: the arrows go between the title bar,
// the category column and the poster grid (mirrored in Arabic), the part holding the focus
// is drawn at full strength and the other dimmed, the current poster stays in view, a
// poster opens its details, and the title bar's search lists what matches.
Item {
    id: root
    width: 1000
    height: 600

    TestCase {
        id: testCase
        name: "MoviesScreen"
        width: 1000
        height: 600
        when: windowShown

        Component {
            id: moviesComponent
            MoviesScreen {
                width: root.width
                height: root.height
            }
        }
        Component {
            id: seasonComponent
            CardSeasonItem {}
        }
        Component {
            id: seriesComponent
            SeriesScreen {
                width: root.width
                height: root.height
            }
        }

        function categories(first) {
            return [
                { category_id: String(first), category_name: "Drama", parental_control: "0", is_hide: "0" },
                { category_id: String(first + 1), category_name: "Horror", parental_control: "1", is_hide: "0" },
            ]
        }
        function openMovies() {
            TestData.clearStoredData()
            TestData.saveActiveAccount("posters", "secret")
            const movies = []
            for (let i = 1; i <= 40; ++i) {
                const movie = { stream_id: String(100 + i), stream_type: "movie", category_id: String(1001 + i % 2),
                                added: String(1700000000 + i) }
                // The third movie has no name.
                if (i !== 3)
                    movie.name = i === 12 ? "The Lost Road" : "Film " + i
                movies.push(movie)
            }
            verify(TestData.saveVodCatalogue("movies", categories(1001), movies))
            AppRouter.go("movies")
            const page = createTemporaryObject(moviesComponent, root)
            page.forceActiveFocus()
            tryVerify(() => page.grid.count === 40, 5000)
            return page
        }
        function tile(page, index) {
            return findChild(page.grid, "posterTile" + index)
        }

        function test_gridAndColumnWithTheKeys() {
            const page = openMovies()
            tryVerify(() => findChild(page.categoryList, "categoryRow1").activeFocus)
            compare(page.categoryList.opacity, 1)
            compare(page.grid.opacity, 0.5)
            keyClick(Qt.Key_Right)
            verify(tile(page, 0).activeFocus)
            verify(findChild(tile(page, 0), "posterFocus").visible)
            compare(page.categoryList.opacity, 0.5)
            compare(page.grid.opacity, 1)
            // Five to a row: right along the first row, down to the second.
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Right)
            verify(tile(page, 4).activeFocus)
            keyClick(Qt.Key_Down)
            verify(tile(page, 9).activeFocus)
            // A nameless movie is named by its position.
            compare(findChild(tile(page, 2), "posterTitle").text, qsTr("Movie") + " 3")
            // Down to the last row: the current poster stays in view.
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Down)
            const last = tile(page, 39)
            verify(last.activeFocus)
            const top = last.mapToItem(page.grid, 0, 0).y
            verify(top >= 0 && top + last.height <= page.grid.height, "tile at " + top)
            // Back to the column from the first tile of a row.
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Left)
            verify(tile(page, 35).activeFocus)
            keyClick(Qt.Key_Left)
            verify(findChild(page.categoryList, "categoryRow1").activeFocus)
            compare(page.categoryList.opacity, 1)
        }

        function test_rowsAndPosterWithTheKeys() {
            const page = openMovies()
            tryVerify(() => findChild(page.categoryList, "categoryRow1").activeFocus)
            // "Recently Added": the latest first.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(page.controller.selectedEntry, 3)
            // The count changes with the rows; the tiles come at the grid's next polish.
            tryVerify(() => page.grid.count === 40 && tile(page, 0) !== null
                      && findChild(tile(page, 0), "posterTitle").text === "Film 40")
            verify(findChild(findChild(page.categoryList, "categoryRow3"), "cardLiveItemTitle").color === MyThemApp.red)
            // The first category: Drama, numbered 1.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            const drama = findChild(page.categoryList, "categoryRow5")
            verify(drama.activeFocus)
            compare(findChild(drama, "cardLiveItemTitle").text, "1 Drama")
            keyClick(Qt.Key_Return)
            // Drama's first movie in its tile: the Right key below needs the new tiles.
            tryVerify(() => page.grid.count === 20 && findChild(tile(page, 0), "posterTitle")?.text === "Film 2")
            compare(page.controller.selectedEntry, -1)
            // A poster opens its details over the screen.
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryCompare(AppRouter, "currentRoute", "movies-details")
        }

        function test_searchWithTheKeys() {
            const page = openMovies()
            tryVerify(() => findChild(page.categoryList, "categoryRow1").activeFocus)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            verify(page.appBar.backButton.activeFocus)
            // Along the title bar to its search button.
            for (let i = 0; i < 4 && !page.appBar.searchButton.activeFocus; ++i)
                keyClick(Qt.Key_Right)
            verify(page.appBar.searchButton.activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.appBar.searchField.activeFocus)
            for (const c of "lost")
                keyClick(c)
            tryVerify(() => page.grid.count === 1)
            compare(page.controller.selectedEntry, 0)
            compare(page.grid.opacity, 1)
            for (const c of "zz")
                keyClick(c)
            tryVerify(() => page.grid.count === 0)
            // Closing the search lists every movie again.
            page.appBar.toggleSearch()
            tryVerify(() => page.grid.count === 40)
        }

        // A season row names one season, in the interface language and its digits.
        function test_seasonTitles_data() {
            return [{ tag: "en", language: "en", title: "SEASON 1" },
                    { tag: "fr", language: "fr", title: "SAISON 12" , season: 12 },
                    { tag: "ar", language: "ar", title: "الموسم ١" }]
        }
        function test_seasonTitles(data) {
            AppLanguage.setLanguage(data.language)
            const row = createTemporaryObject(seasonComponent, root, { season: data.season || 1 })
            compare(findChild(row, "seasonTitle").text, data.title)
            AppLanguage.setLanguage("en")
        }

        function test_seriesColumnAndMirroring() {
            TestData.clearStoredData()
            TestData.saveActiveAccount("posters", "secret")
            const series = []
            for (let i = 1; i <= 7; ++i) {
                const serie = { series_id: String(i), stream_type: "series", category_id: "2001" }
                // The first series has no name.
                if (i !== 1)
                    serie.name = "Show " + i
                series.push(serie)
            }
            verify(TestData.saveVodCatalogue("series", categories(2001), series))
            AppRouter.go("series")
            const page = createTemporaryObject(seriesComponent, root)
            page.LayoutMirroring.enabled = true
            page.LayoutMirroring.childrenInherit = true
            page.forceActiveFocus()
            tryVerify(() => page.grid.count === 7, 5000)
            // Four fixed rows: the first category is row 4.
            compare(findChild(findChild(page.categoryList, "categoryRow4"), "cardLiveItemTitle").text, "1 Drama")
            // In Arabic, in its digits.
            AppLanguage.setLanguage("ar")
            compare(findChild(findChild(page.categoryList, "categoryRow4"), "cardLiveItemTitle").text, "١ Drama")
            AppLanguage.setLanguage("en")
            page.LayoutMirroring.enabled = true
            compare(findChild(tile(page, 0), "posterTitle").text, qsTr("Serie") + " 1")
            tryVerify(() => findChild(page.categoryList, "categoryRow1").activeFocus)
            // Right to left: the grid is to the left of the column.
            keyClick(Qt.Key_Left)
            verify(tile(page, 0).activeFocus)
            keyClick(Qt.Key_Left)
            verify(tile(page, 1).activeFocus)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(findChild(page.categoryList, "categoryRow1").activeFocus)
            // "favourite" is the third fixed row here.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(page.controller.selectedEntry, 3)
            tryVerify(() => page.grid.count === 0)
        }
    }
}
