import QtQuick
import QtQuick.Controls
import Zentrova

// Every stored account as a card: switch to one, delete one, or add one. Arrows move over
// the grid and up to the back button; select opens the account's dialog.
FocusScope {
    id: page
    objectName: "usersPage"
    property var argument

    readonly property alias controller: controller
    readonly property alias backButton: appBar.backButton
    readonly property alias dialog: dialog
    readonly property alias grid: gridScope
    // Account cards plus the add card.
    readonly property int cellCount: controller.count + 1
    readonly property int columns: 3

    UsersController {
        id: controller
        onModelAboutToBeReset: gridScope.focusIndex = gridScope.currentIndex
        onReloaded: gridScope.restoreFocus()
        onDataChanged: gridScope.revision++
    }
    // Back from a page opened over this one (a login, the home screen): the list may have
    // changed meanwhile.
    StackView.onActivated: if (!controller.loading) controller.reload()

    function cellAt(index) {
        // The cell's scope hands the focus on to its card.
        return gridScope.itemAtIndex(index)
    }
    function openAccount(row) {
        dialog.row = row
        dialog.ask(cellAt(row))
    }
    function addAccount() {
        AppRouter.push(QueryApp.isTV ? "register-tv" : "register", undefined, function () {
            QueryApp.changeDeviceOrientTV(true)
        })
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    AppBarUsers {
        id: appBar
        objectName: "appBarUsers"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: MyThemApp.dp(10)
        onBackClicked: AppRouter.pop()
        downTarget: gridScope
    }

    TvGridView {
        id: gridScope
        objectName: "usersGrid"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: MyThemApp.dp(10)
        anchors.topMargin: MyThemApp.dp(35)
        focus: true
        // While the accounts are read the area stays empty (and can hold the focus).
        opacity: controller.loading ? 0 : 1

        readonly property real spacing: MyThemApp.dp(15)
        // The cards are read by row from the controller: the add card follows them as the
        // last cell, and `revision` makes the cells read their account again when the rows
        // change in place.
        property int revision: 0
        cellWidth: Math.floor(width / page.columns)
        cellHeight: (cellWidth - spacing) / 1.4 + spacing
        navUp: appBar.backButton
        model: page.cellCount

        // After the rows were replaced the focused card may be gone: the focus stays on
        // the same place in the grid.
        function restoreFocus() {
            revision++
            currentIndex = Math.min(focusIndex, page.cellCount - 1)
            if (activeFocus && currentItem)
                currentItem.forceActiveFocus()
        }
        // The current cell before the rows were replaced (which starts the grid over at 0).
        property int focusIndex: 0
        // The account of a row; `revision` is passed so that a binding reads it again.
        function accountAt(row, revision) {
            const field = role => controller.data(controller.index(row, 0), role)
            return {
                name: field(UsersController.NameRole),
                username: field(UsersController.UsernameRole),
                isTrial: field(UsersController.IsTrialRole),
                maxConnections: field(UsersController.MaxConnectionsRole),
                expiry: field(UsersController.ExpiryRole),
                active: field(UsersController.ActiveRole),
                revision: revision
            }
        }

        delegate: FocusScope {
            id: cell
            required property int index
            width: gridScope.cellWidth
            height: gridScope.cellHeight
            onActiveFocusChanged: if (activeFocus) gridScope.takeCurrent(index)

            Loader {
                x: gridScope.spacing / 2
                y: gridScope.spacing / 2
                width: parent.width - gridScope.spacing
                height: parent.height - gridScope.spacing
                focus: true
                sourceComponent: cell.index < controller.count ? accountCard : addCard
            }
            Component {
                id: accountCard
                CardUserAccount {
                    readonly property var account: gridScope.accountAt(cell.index, gridScope.revision)
                    objectName: "accountCard" + cell.index
                    focus: true
                    name: account.name
                    username: account.username
                    isTrial: account.isTrial
                    maxConnections: account.maxConnections
                    expiry: account.expiry
                    active: account.active
                    onClicked: page.openAccount(cell.index)
                }
            }
            Component {
                id: addCard
                CardAddNewUser {
                    objectName: "addAccountCard"
                    focus: true
                    onClicked: page.addAccount()
                }
            }
        }
    }

    DialogInfoUser {
        id: dialog
        property int row: -1
        rightToLeft: page.LayoutMirroring.enabled
        onAnswered: answer => {
            if (answer === "delete")
                controller.deleteAccount(row)
            else if (answer === "login")
                controller.loginAccount(row)
        }
    }
}
