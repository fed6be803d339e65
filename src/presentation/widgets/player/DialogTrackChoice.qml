import QtQuick
import QtQuick.Controls
import "PressKeys.js" as PressKeys
import Zentrova

// A modal chooser of one track: one row per label, in order. Choosing a row reports its
// index and closes; closing otherwise chooses nothing. The focus goes back where it was.
DialogFrame {
    id: dialog
    property var labels: []
    property string namePrefix: "track"
    signal chosen(int index)

    parent: Overlay.overlay
    padding: MyThemApp.dp(8)
    header: Text {
        text: dialog.title
        color: "white"
        font.pixelSize: MyThemApp.dp(18)
        font.bold: true
        padding: MyThemApp.dp(18)
        bottomPadding: MyThemApp.dp(6)
    }

    // Built with the dialog on purpose: focus goes to it on open: silenced for qmllint.
    contentItem: ListView { // qmllint disable deferred-property-id
        id: list
        objectName: dialog.namePrefix + "List"
        implicitWidth: MyThemApp.dp(300)
        implicitHeight: (dialog.parent ? dialog.parent.height : 600) * 0.4
        clip: true
        focus: true
        keyNavigationEnabled: true
        model: dialog.labels
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: ItemDelegate {
            id: row
            required property int index
            required property string modelData
            objectName: dialog.namePrefix + "Row_" + index
            width: ListView.view.width
            focusPolicy: Qt.StrongFocus
            text: modelData
            contentItem: Text {
                text: row.text
                color: "white"
                font.pixelSize: MyThemApp.dp(15)
                font.bold: row.activeFocus
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: MyThemApp.dp(6)
                color: row.activeFocus ? Qt.rgba(0xE2 / 255, 0x06 / 255, 0x06 / 255, 0.85)
                                       : (row.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
            }
            onClicked: dialog.choose(index)
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            Keys.onPressed: event => {
                if (PressKeys.isPress(event.key)) {
                    if (!event.isAutoRepeat)
                        dialog.choose(row.index)
                    event.accepted = true
                }
            }
        }
    }

    function choose(index) {
        dialog.chosen(index)
        dialog.close()
    }

    onOpened: {
        list.currentIndex = 0
        if (list.currentItem)
            list.currentItem.forceActiveFocus()
        else
            list.forceActiveFocus()
    }
}
