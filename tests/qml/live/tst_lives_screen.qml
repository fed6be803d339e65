import QtQuick
import QtTest
import Zentrova

// The live TV screen with the keys alone: the arrows go between the title bar, the two
// columns and the preview (mirrored in Arabic), the column holding the focus is drawn at
// full strength and the other dimmed, the filter row and the parental code dialog.
Item {
    id: root
    width: 1000
    height: 600

    TestCase {
        id: testCase
        name: "LivesScreen"
        width: 1000
        height: 600
        when: windowShown

        Component {
            id: screenComponent
            LivesScreen {
                width: root.width
                height: root.height
            }
        }

        function catalogue() {
            const categories = [
                { category_id: "1", category_name: "News", parental_control: "0", is_hide: "0" },
                { category_id: "2", category_name: "Sports", parental_control: "1", is_hide: "0" },
                { category_id: "3", category_name: "Kids", parental_control: "0", is_hide: "1" },
                { category_id: "4", category_name: "ESPORTS", parental_control: "0", is_hide: "0" },
            ]
            const channels = []
            for (let i = 0; i < 30; ++i) {
                const channel = { stream_id: String(101 + i), stream_type: "live", category_id: String(1 + i % 4) }
                // The sixth channel has no name.
                if (i !== 5)
                    channel.name = "Channel " + (101 + i)
                channels.push(channel)
            }
            return { categories: categories, channels: channels }
        }
        function openScreen(guide) {
            TestData.clearStoredData()
            TestData.saveActiveAccount("living", "secret")
            const data = catalogue()
            verify(TestData.saveLiveCatalogue(data.categories, data.channels))
            if (guide)
                verify(TestData.saveGuide(guide))
            AppRouter.go("live")
            const page = createTemporaryObject(screenComponent, root)
            page.forceActiveFocus()
            tryVerify(() => page.controller.hasCurrent && page.channelList.count === 30, 5000)
            return page
        }
        function row(page, name) {
            return findChild(page, name)
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        // Back from the full window on the channel it was opened on, the guide card asks
        // for that channel's guide again.
        function test_guideAskedAgainBackFromTheFullWindow() {
            const page = openScreen()
            const card = findChild(page, "epgCard")
            tryVerify(() => card.guide.answered)
            const asked = createTemporaryObject(spyComponent, testCase, { target: card.guide, signalName: "loadingChanged" })
            tryVerify(() => row(page, "categoryRow1").activeFocus)
            keyClick(Qt.Key_Right)
            verify(row(page, "channelRow0").activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => AppRouter.currentRoute === "full-live")
            compare(asked.count, 0)
            AppRouter.pop({ index: 0, streamId: "101" })
            tryVerify(() => asked.count === 2 && card.guide.answered)
            compare(page.controller.currentStreamId, "101")
        }

        function xmltvTime(ms) {
            const d = new Date(ms)
            const two = n => String(n).padStart(2, "0")
            return d.getUTCFullYear() + two(d.getUTCMonth() + 1) + two(d.getUTCDate()) + two(d.getUTCHours())
                    + two(d.getUTCMinutes()) + two(d.getUTCSeconds()) + " +0000"
        }

        // A row shows what runs now on its channel, with how far it has run, and moves on to
        // the next programme when it ends, without the list being loaded again. "Channel 101"
        // finds its guide by its name; "Channel 105" has none.
        function test_rowsShowWhatRunsNow() {
            const now = Date.now()
            const programme = (start, stop, title) => "<programme start=\"" + xmltvTime(start) + "\" stop=\""
                    + xmltvTime(stop) + "\" channel=\"c101\"><title>" + title + "</title></programme>"
            const page = openScreen("<tv><channel id=\"c101\"><display-name>channel 101 HD</display-name></channel>"
                                    + programme(now - 600000, now + 3000, "Ending soon")
                                    + programme(now + 3000, now + 3600000, "Up next") + "</tv>")
            const first = row(page, "channelRow0")
            compare(findChild(first, "cardLiveItemTitle").text, "Channel 101")
            const now0 = findChild(first, "cardLiveItemNow")
            tryCompare(now0, "text", "Ending soon")
            verify(now0.visible)
            const bar = findChild(first, "cardLiveItemProgress")
            verify(bar.visible)
            verify(bar.children[0].width > bar.width * 0.9, bar.children[0].width)
            verify(!findChild(row(page, "channelRow1"), "cardLiveItemNow").visible)
            tryCompare(now0, "text", "Up next", 10000)
            verify(bar.children[0].width < bar.width * 0.1, bar.children[0].width)
            // The same row, not a reloaded one.
            compare(row(page, "channelRow0"), first)
        }

        // The menu key on a channel opens its guide offset: "+" moves it by half hours and the
        // row shows what runs at the shifted time; Escape gives the focus back to the row. A
        // channel without a guide says so. A long press opens the same dialog.
        function test_channelOffsetOnTheMenuKey() {
            const now = Date.now()
            const hour = 3600000
            const programme = (start, stop, title) => "<programme start=\"" + xmltvTime(start) + "\" stop=\""
                    + xmltvTime(stop) + "\" channel=\"c101\"><title>" + title + "</title></programme>"
            const page = openScreen("<tv><channel id=\"c101\"><display-name>Channel 101</display-name></channel>"
                                    + programme(now - 2 * hour, now - hour + 60000, "Earlier")
                                    + programme(now - hour + 60000, now + hour, "Now on") + "</tv>")
            const first = row(page, "channelRow0")
            const title = findChild(first, "cardLiveItemNow")
            tryCompare(title, "text", "Now on")
            // The preview's card lists the stored guide from what runs now; it moves with the
            // offset as the row does.
            const guide = findChild(page, "epgCard").guide
            const firstListed = () => guide.count > 0 ? String(guide.data(guide.index(0, 0), Qt.UserRole + 1)) : ""
            tryVerify(() => firstListed().endsWith("Now on"))
            keyClick(Qt.Key_Right)
            verify(first.activeFocus)
            keyClick(Qt.Key_Menu)
            const dialog = page.offsetDialog
            tryVerify(() => dialog.opened && dialog.offset.hasGuide)
            compare(dialog.title, "Channel 101")
            const content = dialog.contentItem
            verify(findChild(content, "channelOffsetEarlier").activeFocus)
            keyClick(Qt.Key_Right)
            verify(findChild(content, "channelOffsetLater").activeFocus)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Return)
            compare(dialog.offset.minutes, 60)
            compare(findChild(content, "channelOffsetValue").text, "\u2066+1:00\u2069")
            // An hour later on the guide's clock, "Earlier" is what runs now.
            tryCompare(title, "text", "Earlier")
            tryVerify(() => firstListed().endsWith("Earlier"))
            for (let i = 0; i < 40; ++i)
                keyClick(Qt.Key_Return)
            compare(dialog.offset.minutes, 14 * 60)
            keyClick(Qt.Key_Left)
            for (let i = 0; i < 60; ++i)
                keyClick(Qt.Key_Return)
            compare(dialog.offset.minutes, -12 * 60)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            tryVerify(() => first.activeFocus)
            tryCompare(title, "text", "")

            // "Channel 102" has no guide: nothing to set.
            keyClick(Qt.Key_Down)
            verify(row(page, "channelRow1").activeFocus)
            keyClick(Qt.Key_Menu)
            tryVerify(() => dialog.opened)
            verify(!findChild(dialog.contentItem, "channelOffsetLater").visible)
            verify(dialog.closeButton.activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => !dialog.visible)

            // A long press on the first row: the dialog, not a channel change.
            const item = findChild(first, "cardLiveItemTitle")
            mousePress(item, 5, 5)
            tryVerify(() => dialog.opened, 3000)
            mouseRelease(item, 5, 5)
            compare(AppRouter.currentRoute, "live")
            tryCompare(dialog.offset, "minutes", -12 * 60)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
        }

        function test_columnsDimWithTheFocus() {
            const page = openScreen()
            // "all" holds the focus and the mark; the channel column is dimmed.
            tryVerify(() => row(page, "categoryRow1").activeFocus)
            compare(page.categoryList.opacity, 1)
            compare(page.channelList.opacity, 0.5)
            verify(findChild(row(page, "categoryRow1"), "cardLiveItemFocus").visible)
            keyClick(Qt.Key_Right)
            verify(row(page, "channelRow0").activeFocus)
            compare(page.categoryList.opacity, 0.5)
            compare(page.channelList.opacity, 1)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            verify(row(page, "channelRow2").activeFocus)
            keyClick(Qt.Key_Left)
            verify(row(page, "categoryRow1").activeFocus)
            compare(page.categoryList.opacity, 1)
            // Up past the first row: the title bar; down again: the column.
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            verify(page.appBar.backButton.activeFocus)
            keyClick(Qt.Key_Down)
            verify(row(page, "categoryRow0").activeFocus)
        }

        function test_channelChoiceAndTheCurrentRowStaysInView() {
            const page = openScreen()
            keyClick(Qt.Key_Right)
            // A nameless channel is named by its position.
            compare(findChild(row(page, "channelRow5"), "cardLiveItemTitle").text, qsTr("channel") + " 5")
            for (let i = 0; i < 25; ++i)
                keyClick(Qt.Key_Down)
            const current = row(page, "channelRow25")
            verify(current.activeFocus)
            const top = current.mapToItem(page.channelList, 0, 0).y
            verify(top >= 0 && top + current.height <= page.channelList.height, "row at " + top + " + " + current.height + " in " + page.channelList.height)
            keyClick(Qt.Key_Return)
            tryCompare(page.controller, "currentStreamId", "126")
            verify(findChild(current, "cardLiveItemTitle").color === MyThemApp.red)
            compare(page.controller.categoriesFocused, false)
            // On to the preview's controls, and back.
            keyClick(Qt.Key_Right)
            verify(!page.channelList.activeFocus)
            verify(page.previewControls.activeFocus)
            keyClick(Qt.Key_Down)
            verify(page.favouriteButton.activeFocus)
            keyClick(Qt.Key_Up)
            verify(page.previewControls.activeFocus)
            keyClick(Qt.Key_Left)
            verify(row(page, "channelRow25").activeFocus)
        }

        function test_filterRowWithTheKeys() {
            const page = openScreen()
            keyClick(Qt.Key_Up)
            verify(row(page, "categoryRow0").activeFocus)
            keyClick(Qt.Key_Return)
            verify(page.controller.filterOpen)
            tryVerify(() => findChild(page, "categoryFilterField").activeFocus)
            keyClick("s")
            keyClick("p")
            keyClick("o")
            tryCompare(page.categoryList, "count", 4 + 2)
            keyClick(Qt.Key_Escape)
            verify(!page.controller.filterOpen)
            compare(page.categoryList.count, 4 + 3)
        }

        function test_lockedCategoryAsksForTheCode() {
            const page = openScreen()
            // The rows: filter, all, recent, favourite, News, Sports (locked), ESPORTS.
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Down)
            const sports = row(page, "categoryRow5")
            verify(sports.activeFocus)
            verify(findChild(sports, "cardLiveItemLock").visible)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.parentalDialog.opened)
            tryVerify(() => page.parentalDialog.input.activeFocus)
            // Digits only, four at most.
            keyClick("a")
            for (const digit of ["1", "2", "3", "4", "5"])
                keyClick(digit)
            compare(page.parentalDialog.input.text, "1234")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.parentalDialog.visible)
            compare(page.controller.selectedEntry, 1)
            compare(page.controller.currentStreamId, "101")
            tryVerify(() => sports.activeFocus)
            // The first code given becomes the account's code and opens the category.
            keyClick(Qt.Key_Return)
            tryVerify(() => page.parentalDialog.opened)
            keyClick("1")
            keyClick("2")
            keyClick(Qt.Key_Return)
            tryVerify(() => !page.parentalDialog.visible)
            tryCompare(page.controller, "selectedCategoryId", "2")
            tryCompare(page.controller, "currentStreamId", "102")
        }

        function test_arabicMirrorsTheColumns() {
            const page = openScreen()
            page.LayoutMirroring.enabled = true
            page.LayoutMirroring.childrenInherit = true
            verify(page.categoryList.x > page.channelList.x)
            tryVerify(() => row(page, "categoryRow1").activeFocus)
            keyClick(Qt.Key_Left)
            verify(row(page, "channelRow0").activeFocus)
            keyClick(Qt.Key_Right)
            verify(row(page, "categoryRow1").activeFocus)
        }
    }
}
