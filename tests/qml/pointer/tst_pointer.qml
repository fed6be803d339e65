import QtQuick
import QtQuick.Controls
import QtTest
import Zentrova

// The shared pieces driven by a mouse alone: the volume slider, the preview's controls, the
// hover veil, the back button of the mouse and the title bars' back arrows and tabs, the
// account and parental code dialogs. Also how plain a focused row is and how large rows and
// tabs read on a big screen.
Item {
    id: root
    width: 1000
    height: 600

    Component {
        id: volumeComponent
        Item {
            anchors.fill: parent
            property alias group: group
            property alias ctl: ctl
            PlayerOverlayController {
                id: ctl
            }
            VolumeGroup {
                id: group
                x: 100
                y: 100
                controller: ctl
                namePrefix: "test"
            }
        }
    }
    Component {
        id: previewComponent
        Item {
            id: stage
            width: 600
            height: 340
            property int fullScreens: 0
            property alias controls: controls
            MpvPlayer {
                id: player
            }
            MainLiveControls {
                id: controls
                anchors.fill: parent
                player: player
                onOpenFullScreen: stage.fullScreens++
            }
        }
    }
    Component {
        id: overlayComponent
        Item {
            property alias ctl: ctl
            property alias player: player
            MpvPlayer {
                id: player
            }
            PlayerOverlayController {
                id: ctl
                player: player
            }
        }
    }
    Component {
        id: rowComponent
        CardLiveItem {
            width: 300
            title: "News"
        }
    }
    Component {
        id: tabComponent
        BarTabItem {
            icon: "qrc:/assets/images/live-stream.png"
            label: "Live TV"
        }
    }
    Component {
        id: tallButtonComponent
        CardTallButton {
            width: 300
            label: "GO"
        }
    }
    Component {
        id: settingsBarComponent
        AppBarSettings {
            width: root.width
        }
    }
    Component {
        id: usersBarComponent
        AppBarUsers {
            width: root.width
        }
    }
    Component {
        id: catalogueBarComponent
        AppBarCatalogue {
            width: root.width
            screen: "live"
        }
    }
    Component {
        id: parentalBarComponent
        AppBarParental {
            width: root.width
        }
    }
    Component {
        id: navigatorComponent
        AppNavigator {
            anchors.fill: parent
        }
    }
    Component {
        id: accountDialogComponent
        DialogInfoUser {}
    }
    Component {
        id: parentalDialogComponent
        DialogParental {}
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Pointer"
        when: windowShown

        // The relative luminance contrast of two opaque colours (WCAG).
        function contrast(a, b) {
            const channel = c => c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
            const luminance = c => 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
            const la = luminance(a)
            const lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }
        // The first visible item under `item` that `matches`.
        function findWhere(item, matches) {
            if (!item || !item.visible)
                return null
            if (matches(item))
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findWhere(item.children[i], matches)
                if (found)
                    return found
            }
            return null
        }
        // The x on the slider that stands for `value` (Qt Quick Controls keep the handle's
        // middle on the track between half a handle from either end).
        function sliderX(slider, value) {
            const handle = slider.handle.width
            return slider.leftPadding + handle / 2 + value / 100 * (slider.availableWidth - handle)
        }

        function cleanup() {
            // Every player of a later test starts at the volume chosen last.
            const overlay = createTemporaryObject(overlayComponent, root)
            overlay.ctl.sliderVolume(100)
            QueryApp.scaleSetting = 0
            TestData.setDeviceType(false)
        }

        function test_volumeSlider_data() {
            return [
                { tag: "click at a quarter", from: 25, to: 25 },
                { tag: "click near the end", from: 90, to: 90 },
                { tag: "drag up", from: 20, to: 80 },
                { tag: "drag down to silence", from: 60, to: 0 },
            ]
        }
        function test_volumeSlider(data) {
            const stage = createTemporaryObject(volumeComponent, root)
            const slider = findChild(stage.group, "testVolumeSlider")
            verify(slider.height >= 10)
            const y = slider.height / 2
            if (data.from === data.to) {
                mouseClick(slider, sliderX(slider, data.from), y)
            } else {
                const x = sliderX(slider, data.from)
                mouseDrag(slider, x, y, sliderX(slider, data.to) - x, 0)
            }
            verify(Math.abs(stage.ctl.volume - data.to) <= 2, "volume " + stage.ctl.volume)
            verify(!stage.group.sliding)
            // The slider still follows the volume set another way afterwards.
            mouseClick(findChild(stage.group, "testVolumeUp"))
            compare(slider.value, stage.ctl.volume)
        }

        function test_previewControlsFollowThePointer() {
            const stage = createTemporaryObject(previewComponent, root)
            const ctl = stage.controls.controller
            wait(0) // the controls start once on screen
            ctl.hideControls()
            mouseMove(stage, 300, 100)
            mouseMove(stage, 310, 110)
            verify(ctl.shown)

            // Resting on the bar holds them; leaving it lets them go again.
            const bar = findChild(stage, "mainLiveBar")
            mouseMove(bar, bar.width / 2, bar.height / 2)
            verify(ctl.held)
            mouseMove(stage, 300, 100)
            verify(!ctl.held)

            // A click on a button of the hidden bar acts at once.
            ctl.hideControls()
            mouseClick(findChild(stage, "mainLiveFullScreen"))
            compare(stage.fullScreens, 1)
        }

        function test_wheelOverThePreviewShowsTheVolume() {
            const stage = createTemporaryObject(previewComponent, root)
            const ctl = stage.controls.controller
            wait(0)
            ctl.hideControls()
            const before = ctl.volume
            mouseWheel(stage, 300, 100, 0, -120)
            compare(ctl.volume, before - 10)
            verify(ctl.shown)
            mouseWheel(stage, 300, 100, 0, 120)
            compare(ctl.volume, before)
        }

        function test_previewVolumeCarriesIntoTheFullPlayer() {
            const preview = createTemporaryObject(overlayComponent, root)
            preview.ctl.kind = PlayerOverlayController.MainLive
            preview.ctl.start()
            preview.ctl.sliderVolume(40)
            const full = createTemporaryObject(overlayComponent, root)
            full.ctl.kind = PlayerOverlayController.Live
            full.ctl.start()
            compare(full.ctl.volume, 40)
            tryCompare(full.player, "volume", 40)
        }

        function test_hoverVeil_data() {
            return [
                { tag: "row", component: rowComponent },
                { tag: "tab", component: tabComponent },
                { tag: "home button", component: tallButtonComponent },
            ]
        }
        // Hovered, an item shows the veil; focused or selected alone, it does not.
        function test_hoverVeil(data) {
            const hovered = createTemporaryObject(data.component, root, { x: 0, y: 0 })
            const focused = createTemporaryObject(data.component, root, { x: 0, y: 300 })
            focused.forceActiveFocus()
            if (focused.selected !== undefined)
                focused.selected = true
            mouseMove(hovered, hovered.width / 2, hovered.height / 2)
            verify(hovered.hovered)
            verify(findChild(hovered, "hoverVeil").visible)
            verify(!findChild(focused, "hoverVeil").visible)
        }

        function test_focusedRowIsPlainAndUnlikeSelected() {
            const focused = createTemporaryObject(rowComponent, root, { y: 0 })
            const selected = createTemporaryObject(rowComponent, root, { y: 100, selected: true })
            focused.forceActiveFocus()
            const ring = findChild(focused, "cardLiveItemFocus")
            verify(ring.visible)
            verify(ring.border.width >= 2, "ring " + ring.border.width)
            verify(contrast(ring.border.color, MyThemApp.background) >= 3)
            verify(!findChild(selected, "cardLiveItemFocus").visible)
            // Selected is told by its colour, which the focused row does not take.
            verify(!Qt.colorEqual(findChild(focused, "cardLiveItemTitle").color,
                                  findChild(selected, "cardLiveItemTitle").color))
        }

        // At 1920 x 1080 the big-screen profile draws the design at 1.8.
        function test_rowsAndTabsReadFromAcrossTheRoom() {
            QueryApp.scaleSetting = 1.8
            const row = createTemporaryObject(rowComponent, root)
            const tab = createTemporaryObject(tabComponent, root)
            verify(findChild(row, "cardLiveItemTitle").font.pixelSize >= 24)
            verify(findChild(tab, "tabLabel").font.pixelSize >= 24)
        }

        function test_backArrowAtTheStart_data() {
            return [
                { tag: "settings", component: settingsBarComponent },
                { tag: "accounts", component: usersBarComponent },
                { tag: "catalogue", component: catalogueBarComponent },
                { tag: "parental", component: parentalBarComponent },
            ]
        }
        // Top left, top right in Arabic, on every screen.
        function test_backArrowAtTheStart(data) {
            const bar = createTemporaryObject(data.component, root)
            verify(bar.backButton.mapToItem(bar, 0, 0).x < bar.width / 4)
            bar.LayoutMirroring.enabled = true
            bar.LayoutMirroring.childrenInherit = true
            verify(bar.backButton.mapToItem(bar, 0, 0).x > bar.width * 3 / 4)
        }

        function test_mouseBackButtonGoesBack() {
            AppRouter.go("pointer-test-first")
            const navigator = createTemporaryObject(navigatorComponent, root)
            AppRouter.go("pointer-test-first")
            AppRouter.push("pointer-test-second")
            compare(AppRouter.depth, 2)
            mouseClick(navigator, 500, 300, Qt.LeftButton)
            compare(AppRouter.depth, 2)
            mouseClick(navigator, 500, 300, Qt.BackButton)
            compare(AppRouter.depth, 1)
        }

        // Live TV, Movies and Series replace each other: Back from any of them goes home.
        function test_tabsDoNotStack() {
            AppRouter.go("welcome")
            AppRouter.push("live")
            const bar = createTemporaryObject(catalogueBarComponent, root)
            mouseClick(findChild(bar, "tabMovies"))
            compare(AppRouter.currentRoute, "movies")
            mouseClick(findChild(bar, "tabSeries"))
            compare(AppRouter.currentRoute, "series")
            compare(AppRouter.depth, 2)
            mouseClick(bar.backButton)
            compare(AppRouter.currentRoute, "welcome")
            compare(AppRouter.depth, 1)
        }

        function test_accountDialogCancels() {
            const from = createTemporaryObject(tallButtonComponent, root)
            const dialog = createTemporaryObject(accountDialogComponent, root)
            const answers = createTemporaryObject(spyComponent, root, { target: dialog, signalName: "answered" })
            dialog.ask(from)
            tryVerify(() => dialog.opened)
            mouseClick(findChild(dialog.contentItem, "dialogCancelButton"))
            tryVerify(() => !dialog.visible)
            compare(answers.count, 0)
            verify(from.activeFocus)
        }

        // A click on the field opens the on-screen digits; the code is entered by clicks.
        function test_parentalCodeByPointer() {
            TestData.clearStoredData()
            TestData.saveActiveAccount("home", "secret")
            const dialog = createTemporaryObject(parentalDialogComponent, root)
            const answers = createTemporaryObject(spyComponent, root, { target: dialog, signalName: "answered" })
            dialog.ask(root)
            tryVerify(() => dialog.opened)
            mouseClick(dialog.input)
            const sheet = dialog.keyboardOpener.sheet
            tryVerify(() => sheet && sheet.opened)
            for (const digit of ["4", "7", "1", "1"]) {
                const label = findWhere(sheet.keyboard, item => item.objectName === "keyLabel" && item.text === digit)
                verify(label, digit)
                mouseClick(label)
            }
            // The fourth digit makes a whole code: it is submitted.
            compare(dialog.input.text, "4711")
            tryVerify(() => !sheet.visible)
            tryCompare(answers, "count", 1)
            compare(answers.signalArguments[0][0], true)
        }

        // On the big screen the remote's OK on the field opens the same digits.
        function test_parentalCodeByRemote() {
            TestData.setDeviceType(true)
            const dialog = createTemporaryObject(parentalDialogComponent, root)
            dialog.ask(root)
            tryVerify(() => dialog.input.activeFocus)
            keyClick(Qt.Key_Return)
            const sheet = dialog.keyboardOpener.sheet
            tryVerify(() => sheet && sheet.opened)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            compare(dialog.input.text.length, 2)
            verify(dialog.input.activeFocus)
        }
    }
}
