import QtQuick
import QtTest
import Zentrova

// The introduction screens: at most one offer selected, arrows over the offers to the
// cross and the continue button, and the cross leading to the login of the device type.
// TestCase is an invisible item: the pages live in a visible root beside it.
Item {
    id: root
    width: 1000
    height: 600

    TestCase {
        id: testCase
        name: "Intro"
        width: 1000
        height: 600
        when: windowShown

        Component {
            id: tvComponent
            IntroScreenTv {
                width: root.width
                height: root.height
            }
        }
        Component {
            id: mobileComponent
            IntroScreen {
                width: root.width
                height: root.height
            }
        }
        SignalSpy {
            id: pushSpy
            target: AppRouter
            signalName: "pushRequested"
        }

        function init() {
            AppRouter.go("intro-tv")
            pushSpy.clear()
        }
        function openPage(component) {
            const page = createTemporaryObject(component, root)
            page.forceActiveFocus()
            // Cards out of view are made a little later.
            tryVerify(() => card(page, 3) !== null)
            return page
        }
        function card(page, index) {
            return findChild(page, "offerCard" + index)
        }
        function selectedCards(page) {
            const selected = []
            for (let i = 0; i < 4; ++i) {
                if (card(page, i).selected)
                    selected.push(i)
            }
            return selected
        }

        function test_atMostOneOfferIsSelected_data() {
            return [{ tag: "big screen", component: tvComponent }, { tag: "mobile", component: mobileComponent }]
        }
        function test_atMostOneOfferIsSelected(data) {
            const page = openPage(data.component)
            compare(selectedCards(page), [])
            tryVerify(() => card(page, 0).activeFocus)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(card(page, 2).activeFocus)
            keyClick(Qt.Key_Return)
            compare(selectedCards(page), [2])
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Select)
            compare(selectedCards(page), [0])
            // A tap selects as well.
            mouseClick(card(page, 1))
            compare(selectedCards(page), [1])
            compare(pushSpy.count, 0)
        }

        function test_focusedOfferTurnsBlue() {
            const page = openPage(tvComponent)
            tryVerify(() => card(page, 0).activeFocus)
            for (let focusedCard = 0; focusedCard < 4; ++focusedCard) {
                for (let i = 0; i < 4; ++i)
                    compare(card(page, i).blue, i === focusedCard, "card " + i)
                keyClick(Qt.Key_Right)
            }
            // Past the last card the focus goes on to the cross.
            verify(page.closeButton.activeFocus)
            verify(!card(page, 3).blue)
            compare(selectedCards(page), [])
            // Only the second card carries the "most popular" line.
            verify(findChild(card(page, 1), "offerPopular").visible)
            verify(!findChild(card(page, 0), "offerPopular").visible)
        }

        function test_crossLeadsToTheLogin_data() {
            return [
                { tag: "big screen", component: tvComponent, route: "register-tv" },
                { tag: "mobile", component: mobileComponent, route: "register" },
            ]
        }
        function test_crossLeadsToTheLogin(data) {
            const page = openPage(data.component)
            tryVerify(() => card(page, 0).activeFocus)
            keyClick(Qt.Key_Up)
            verify(page.closeButton.activeFocus)
            keyClick(Qt.Key_Return)
            compare(pushSpy.count, 1)
            compare(AppRouter.currentRoute, data.route)
            // Pushed, not replaced: back from the login returns here.
            compare(AppRouter.depth, 2)
        }

        function test_bigScreenCrossWearsTheFocusColour() {
            const tv = openPage(tvComponent)
            verify(Qt.colorEqual(tv.closeButton.color, MyThemApp.focus))
            const mobile = openPage(mobileComponent)
            verify(!Qt.colorEqual(mobile.closeButton.color, MyThemApp.focus))
        }

        function test_continueDoesNothing() {
            const page = openPage(tvComponent)
            tryVerify(() => card(page, 0).activeFocus)
            keyClick(Qt.Key_Down)
            verify(page.continueButton.activeFocus)
            keyClick(Qt.Key_Return)
            compare(pushSpy.count, 0)
            compare(selectedCards(page), [])
            keyClick(Qt.Key_Up)
            verify(card(page, 0).activeFocus)
        }
    }
}
