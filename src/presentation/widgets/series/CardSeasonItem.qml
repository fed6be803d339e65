import QtQuick
import Zentrova

// One row of the seasons column: a purple bar while selected, then the season's name with
// its number ("SEASON 1"); the focus is a ring around the row, as on the other lists. Gaining or losing the focus runs `focusChanged` (the screen selects the
// season on it); Enter, the remote's OK or a click emit `clicked`.
FocusPressable {
    id: row
    required property int season
    property bool selected: false
    signal focusMoved(bool focused)

    implicitWidth: content.implicitWidth + MyThemApp.dp(12)
    implicitHeight: content.implicitHeight + MyThemApp.dp(16)
    onActiveFocusChanged: focusMoved(activeFocus)

    Rectangle {
        objectName: "seasonFocus"
        anchors.fill: parent
        radius: MyThemApp.dp(5)
        visible: row.focused
        color: MyThemApp.focusTint
        border.width: MyThemApp.focusRing
        border.color: MyThemApp.focus
    }

    Row {
        id: content
        // Anchored to the start, so that a right-to-left layout puts it at the right.
        anchors.left: parent.left
        anchors.leftMargin: MyThemApp.dp(6)
        anchors.verticalCenter: parent.verticalCenter
        spacing: MyThemApp.dp(row.selected ? 15 : 10)
        Rectangle {
            objectName: "seasonBar"
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(2)
            height: MyThemApp.dp(30)
            color: row.selected ? MyThemApp.focus : "transparent"
        }
        Text {
            objectName: "seasonTitle"
            anchors.verticalCenter: parent.verticalCenter
            // In the interface language's digits, as the home screen's counts.
            text: qsTr("season_number").arg(Number(row.season).toLocaleString(Qt.locale(AppLanguage.language), "f", 0))
            color: row.selected || row.focused ? "white" : MyThemApp.grey
            font.pixelSize: row.selected ? MyThemApp.dp(18) : MyThemApp.dp(15)
            font.bold: row.selected
        }
    }
}
