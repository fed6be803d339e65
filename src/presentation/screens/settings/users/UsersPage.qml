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
        onReloaded: gridScope.restoreFocus()
    }
    // Back from a page opened over this one (a login, the home screen): the list may have
    // changed meanwhile.
    StackView.onActivated: if (!controller.loading) controller.reload()

    function cellAt(index) {
        return index < controller.count ? cards.itemAt(index) : addCard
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

    FocusScope {
        id: gridScope
        objectName: "usersGrid"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: MyThemApp.dp(10)
        anchors.topMargin: MyThemApp.dp(35)
        focus: true

        property int currentIndex: 0
        readonly property real cellWidth: (width - 2 * grid.spacing) / page.columns
        readonly property real cellHeight: cellWidth / 1.4

        function focusCell(index) {
            currentIndex = Math.max(0, Math.min(index, page.cellCount - 1))
            const cell = page.cellAt(currentIndex)
            if (cell)
                cell.forceActiveFocus()
        }
        // After the rows were replaced the focused card may be gone: the focus stays on
        // the same place in the grid.
        function restoreFocus() {
            if (gridScope.activeFocus)
                focusCell(currentIndex)
            else
                currentIndex = Math.min(currentIndex, page.cellCount - 1)
        }
        function ensureVisible(cell) {
            if (!cell)
                return
            const top = cell.y
            const bottom = cell.y + cell.height
            if (top < flick.contentY)
                flick.contentY = top
            else if (bottom > flick.contentY + flick.height)
                flick.contentY = bottom - flick.height
        }
        function move(step) {
            const next = currentIndex + step
            if (next >= 0 && next < page.cellCount)
                focusCell(next)
        }

        onActiveFocusChanged: {
            const cell = page.cellAt(currentIndex)
            if (activeFocus && cell && !cell.activeFocus && flick.visible)
                focusCell(currentIndex)
        }

        Keys.onPressed: event => {
            // Left and right follow the grid as it is drawn: mirrored right to left.
            const forward = gridScope.LayoutMirroring.enabled ? -1 : 1
            switch (event.key) {
            case Qt.Key_Left:
                move(-forward)
                break
            case Qt.Key_Right:
                move(forward)
                break
            case Qt.Key_Down: {
                // Into a shorter last row: its last cell.
                const below = Math.min(currentIndex + page.columns, page.cellCount - 1)
                if (Math.floor(below / page.columns) > Math.floor(currentIndex / page.columns))
                    focusCell(below)
                break
            }
            case Qt.Key_Up:
                if (currentIndex < page.columns)
                    appBar.backButton.forceActiveFocus()
                else
                    move(-page.columns)
                break
            default:
                return
            }
            event.accepted = true
        }

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: grid.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // While the accounts are read the area stays empty.
            visible: !controller.loading

            Grid {
                id: grid
                width: flick.width
                columns: page.columns
                spacing: MyThemApp.dp(15)

                Repeater {
                    id: cards
                    model: controller
                    delegate: CardUserAccount {
                        required property int index
                        objectName: "accountCard" + index
                        width: gridScope.cellWidth
                        height: gridScope.cellHeight
                        onActiveFocusChanged: if (activeFocus) {
                            gridScope.currentIndex = index
                            gridScope.ensureVisible(this)
                        }
                        onClicked: page.openAccount(index)
                    }
                }
                CardAddNewUser {
                    id: addCard
                    objectName: "addAccountCard"
                    width: gridScope.cellWidth
                    height: gridScope.cellHeight
                    onActiveFocusChanged: if (activeFocus) {
                        gridScope.currentIndex = controller.count
                        gridScope.ensureVisible(this)
                    }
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
