import QtQuick
import QtQuick.Controls
import Zentrova

// The frame of the settings' option dialogs: a title, the options, and a "close" button.
// The arrows move the focus through the options and the button in their order (left and
// right as the reading direction goes); Escape, the back key or a press outside close it.
// The focus goes back to where the dialog was opened from.
DialogFrame {
    id: dialog
    default property alias options: optionColumn.data
    readonly property alias closeButton: closeButton

    function ask(from) {
        returnFocusTo = from
        open()
    }
    // The controls that take the focus, in their order.
    function focusables() {
        const found = []
        const visit = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible)
                    continue
                if (child.activeFocusOnTab)
                    found.push(child)
                else
                    visit(child)
            }
        }
        visit(optionColumn)
        if (closeButton.visible)
            found.push(closeButton)
        return found
    }
    function moveFocus(step) {
        const items = focusables()
        let at = items.findIndex(item => item.activeFocus)
        at = Math.max(0, Math.min(items.length - 1, at + step))
        items[at].forceActiveFocus(Qt.TabFocusReason)
    }

    parent: Overlay.overlay
    width: Math.max(MyThemApp.dp(280), (parent ? parent.width : 0) * 0.3)
    topPadding: MyThemApp.dp(10)

    onOpened: focusables()[0].forceActiveFocus()

    header: Text {
        text: dialog.title
        color: "white"
        font.pixelSize: MyThemApp.displaySmall
        font.bold: true
        padding: MyThemApp.dp(20)
        bottomPadding: MyThemApp.dp(6)
        horizontalAlignment: dialog.rightToLeft ? Text.AlignRight : Text.AlignLeft
        wrapMode: Text.WordWrap
    }

    // Built with the dialog on purpose: the focus goes to its options on open.
    contentItem: FocusScope { // qmllint disable deferred-property-id
        implicitHeight: column.implicitHeight
        LayoutMirroring.enabled: dialog.rightToLeft
        LayoutMirroring.childrenInherit: true
        Keys.onPressed: event => {
            const forward = dialog.rightToLeft ? Qt.Key_Left : Qt.Key_Right
            const backward = dialog.rightToLeft ? Qt.Key_Right : Qt.Key_Left
            if (event.key === Qt.Key_Down || event.key === forward) {
                dialog.moveFocus(1)
                event.accepted = true
            } else if (event.key === Qt.Key_Up || event.key === backward) {
                dialog.moveFocus(-1)
                event.accepted = true
            }
        }

        Column {
            id: column
            width: parent.width
            spacing: MyThemApp.dp(12)
            Column {
                id: optionColumn
                width: parent.width
                spacing: MyThemApp.dp(4)
            }
            TextButton {
                id: closeButton
                objectName: "dialogCloseButton"
                anchors.right: parent.right
                text: qsTr("close")
                onClicked: dialog.close()
            }
        }
    }
}
