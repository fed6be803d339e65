import QtQuick
import QtTest
import Zentrova

// The accounts screen with a remote: arrows over the grid and up to the back button,
// select opening the account's dialog, the dialog's answers, the add card.
// TestCase is an invisible item: the pages live in a visible root beside it.
Item {
    id: root
    width: 1000
    height: 600

    TestCase {
        id: testCase
        name: "UsersPage"
        width: 1000
        height: 600
        when: windowShown

        Component {
            id: pageComponent
            UsersPage {
                width: root.width
                height: root.height
            }
        }
        SignalSpy {
            id: pushSpy
            target: AppRouter
            signalName: "pushRequested"
        }

        function openPage(accounts) {
            TestData.clearStoredData()
            for (let i = 0; i < accounts; ++i)
                TestData.saveActiveAccount("account" + i, "secret" + i)
            // The router's stack holds this page alone.
            AppRouter.go("users")
            pushSpy.clear()
            const page = createTemporaryObject(pageComponent, root)
            page.forceActiveFocus()
            tryVerify(() => !page.controller.loading)
            return page
        }
        function focused(page, name) {
            return findChild(page, name).activeFocus
        }

        function test_emptyGridHoldsOnlyTheAddCard() {
            const page = openPage(0)
            compare(page.controller.count, 0)
            verify(findChild(page, "addAccountCard").visible)
            tryVerify(() => focused(page, "addAccountCard"))
        }

        function test_activeCardIsMarked() {
            const page = openPage(2)
            // The account stored last is the active one.
            compare(findChild(page, "accountCard0").active, false)
            compare(findChild(page, "accountCard1").active, true)
            compare(findChild(findChild(page, "accountCard1"), "accountCardFace").border.width, 2)
            compare(findChild(findChild(page, "accountCard0"), "accountCardFace").border.width, 0)
        }

        function test_arrowsMoveOverTheGridAndToTheBackButton() {
            // Four accounts and the add card: a row of three, then a row of two.
            const page = openPage(4)
            tryVerify(() => focused(page, "accountCard0"))
            verify(findChild(findChild(page, "accountCard0"), "accountCardFocus").visible)
            keyClick(Qt.Key_Right)
            verify(focused(page, "accountCard1"))
            keyClick(Qt.Key_Down)
            verify(focused(page, "addAccountCard"))
            keyClick(Qt.Key_Down) // no row below: the focus stays
            verify(focused(page, "addAccountCard"))
            keyClick(Qt.Key_Left)
            verify(focused(page, "accountCard3"))
            keyClick(Qt.Key_Up)
            verify(focused(page, "accountCard0"))
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down) // into the shorter row: its last cell
            verify(focused(page, "addAccountCard"))
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            verify(page.backButton.activeFocus)
            keyClick(Qt.Key_Down)
            verify(focused(page, "accountCard1"))
        }

        function test_selectOpensTheDialogAndEscapeReturnsTheFocus() {
            const page = openPage(2)
            tryVerify(() => focused(page, "accountCard0"))
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Select) // the remote's select key
            tryVerify(() => page.dialog.opened)
            verify(findChild(page.dialog, "dialogLoginButton").activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.dialog.visible)
            verify(focused(page, "accountCard1"))
            compare(page.controller.count, 2)
            compare(pushSpy.count, 0)
        }

        function test_deleteFromTheDialog() {
            const page = openPage(3)
            tryVerify(() => focused(page, "accountCard0"))
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.dialog.opened)
            keyClick(Qt.Key_Left)
            verify(findChild(page.dialog, "dialogDeleteButton").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(page.controller, "count", 2)
            // The focus stays in the same place of the grid, now on the next account.
            tryVerify(() => focused(page, "accountCard1"))
            compare(findChild(page, "accountCard1").name, "account2")
        }

        function test_loginFromTheDialogGoesToTheSplash() {
            const page = openPage(2)
            tryVerify(() => focused(page, "accountCard0"))
            keyClick(Qt.Key_Return)
            tryVerify(() => page.dialog.opened)
            keyClick(Qt.Key_Return)
            tryCompare(pushSpy, "count", 1)
            verify(String(pushSpy.signalArguments[0][0]).endsWith("/SplashScreen.qml"))
            // The switch is not waited for; the stored accounts show it once it is done.
            tryVerify(() => {
                page.controller.reload()
                return findChild(page, "accountCard0").active && !findChild(page, "accountCard1").active
            })
        }

        function test_addCardOpensTheLoginOfTheDeviceType_data() {
            return [
                { tag: "big screen", tv: true, route: "register-tv" },
                { tag: "mobile", tv: false, route: "register" },
            ]
        }
        function test_addCardOpensTheLoginOfTheDeviceType(data) {
            const page = openPage(1)
            TestData.setDeviceType(data.tv)
            QueryApp.changeDeviceOrientTV(false)
            const add = findChild(page, "addAccountCard")
            add.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(pushSpy.count, 1)
            compare(AppRouter.currentRoute, data.route)
            verify(!QueryApp.landscape)
            // Back from the login: the landscape orientation is asked for again.
            AppRouter.pop()
            verify(QueryApp.landscape)
        }

        function test_backButtonClosesThePage() {
            const page = openPage(0)
            AppRouter.push("users")
            compare(AppRouter.depth, 2)
            page.backButton.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(AppRouter.depth, 1)
        }

        Component {
            id: barComponent
            AppBarUsers {
                width: root.width
            }
        }
        // At the start of the bar as on every screen: top left, top right in Arabic.
        function test_backArrowPointsTheOtherWayRightToLeft() {
            const bar = createTemporaryObject(barComponent, root)
            compare(bar.backButton.pointsRight, false)
            verify(bar.backButton.x < bar.width / 2)
            bar.LayoutMirroring.enabled = true
            bar.LayoutMirroring.childrenInherit = true
            compare(bar.backButton.pointsRight, true)
            verify(bar.backButton.x > bar.width / 2)
        }
    }
}
