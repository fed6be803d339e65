import QtQuick
import QtTest
import Zentrova

// The catch-up screen with the keys alone: from the category column to the channel column
// and the preview (mirrored in Arabic), the previewed channel chosen again opening the
// full-window player, and the code asked for a locked category.
Item {
    id: root
    width: 1000
    height: 600

    TestCase {
        id: testCase
        name: "CatchUpScreen"
        width: 1000
        height: 600
        when: windowShown

        Component {
            id: screenComponent
            CatchUpScreen {
                width: root.width
                height: root.height
            }
        }
        SignalSpy {
            id: pushes
            target: AppRouter
            signalName: "pushRequested"
        }

        // Three categories; every third channel keeps an archive; Sports is locked.
        function openScreen() {
            TestData.clearStoredData()
            TestData.saveActiveAccount("catching", "secret")
            const categories = [
                { category_id: "1", category_name: "News", parental_control: "0", is_hide: "0" },
                { category_id: "2", category_name: "Sports", parental_control: "1", is_hide: "0" },
                { category_id: "3", category_name: "Films", parental_control: "0", is_hide: "0" },
            ]
            const channels = []
            for (let i = 0; i < 30; ++i) {
                channels.push({ stream_id: String(101 + i), name: "Channel " + (101 + i), stream_type: "live",
                                category_id: String(1 + i % 3), tv_archive: i % 2 ? "0" : "1",
                                tv_archive_duration: i % 2 ? "0" : "7" })
            }
            verify(TestData.saveLiveCatalogue(categories, channels))
            AppRouter.go("catchup")
            const page = createTemporaryObject(screenComponent, root)
            page.forceActiveFocus()
            tryCompare(page.categoryList, "count", 3)
            return page
        }
        function row(page, name) {
            return findChild(page, name)
        }

        function test_keysFromCategoryToPreviewAndFullWindow() {
            const page = openScreen()
            tryVerify(() => row(page, "categoryRow0").activeFocus)
            verify(findChild(row(page, "categoryRow0"), "cardLiveItemFocus").visible)
            // No channel column yet: Right stays.
            keyClick(Qt.Key_Right)
            verify(row(page, "categoryRow0").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(page.controller, "listShown", true)
            // News holds channels 101, 107, 113, ... (every sixth): five of them.
            tryCompare(page.channelList, "count", 5)
            tryVerify(() => row(page, "channelRow4") !== null)
            verify(findChild(row(page, "categoryRow0"), "cardLiveItemTitle").color === MyThemApp.red)
            keyClick(Qt.Key_Right)
            verify(row(page, "channelRow0").activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(page.controller, "currentStreamId", "107")
            compare(page.controller.markedRow, 1)
            verify(findChild(row(page, "channelRow1"), "cardLiveItemTitle").color === MyThemApp.red)
            compare(findChild(page, "previewName").text, "Channel 107")
            // Into the preview's controls, the favourite button under them, and back.
            keyClick(Qt.Key_Right)
            verify(page.previewControls.activeFocus)
            keyClick(Qt.Key_Down)
            verify(page.favouriteButton.activeFocus)
            keyClick(Qt.Key_Up)
            verify(page.previewControls.activeFocus)
            keyClick(Qt.Key_Left)
            verify(row(page, "channelRow1").activeFocus)
            // The previewed channel again: the full-window player in catch-up mode.
            pushes.clear()
            keyClick(Qt.Key_Return)
            tryCompare(pushes, "count", 1)
            verify(String(pushes.signalArguments[0][0]).indexOf("FullVideoLivePage") >= 0)
            AppRouter.pop(null)
            // Up from the first row reaches the title bar, and its refresh button.
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            verify(page.appBar.backButton.activeFocus)
            keyClick(Qt.Key_Right)
            verify(page.appBar.refreshButton.activeFocus)
            keyClick(Qt.Key_Down)
            verify(page.categoryList.activeFocus)
        }

        function test_lockedCategoryAsksForTheCode() {
            const page = openScreen()
            // In the order of their first archive channel: News, Films, Sports.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            verify(row(page, "categoryRow2").activeFocus)
            verify(findChild(row(page, "categoryRow2"), "cardLiveItemTitle").text === "Sports")
            keyClick(Qt.Key_Return)
            tryVerify(() => page.parentalDialog.opened)
            compare(page.controller.listShown, false)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.parentalDialog.visible)
            compare(page.controller.selectedCategoryId, "")
        }

        function test_arabicMirrorsTheColumns() {
            const page = openScreen()
            page.LayoutMirroring.enabled = true
            page.LayoutMirroring.childrenInherit = true
            tryVerify(() => row(page, "categoryRow0").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(page.channelList, "count", 5)
            tryVerify(() => row(page, "channelRow4") !== null)
            verify(page.categoryList.x > page.channelList.x)
            keyClick(Qt.Key_Left)
            verify(row(page, "channelRow0").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(page.controller, "hasCurrent", true)
            verify(page.channelList.x > findChild(page, "catchupPreview").x)
            keyClick(Qt.Key_Left)
            verify(page.previewControls.activeFocus)
            keyClick(Qt.Key_Right)
            verify(row(page, "channelRow0").activeFocus)
            keyClick(Qt.Key_Right)
            verify(row(page, "categoryRow0").activeFocus)
        }
    }
}
