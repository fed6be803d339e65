import QtQuick
import Zentrova

// A tab of the catalogue title bars: icon and label, red while selected or focused, with
// a ring in the focus colour while focused.
FocusPressable {
    id: tab
    required property url icon
    required property string label
    property bool selected: false

    readonly property color tint: selected || focused ? MyThemApp.red : MyThemApp.textDim
    implicitWidth: row.implicitWidth + MyThemApp.dp(16)
    implicitHeight: MyThemApp.dp(40)
    hoverRadius: MyThemApp.dp(5)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(5)
        color: tab.focused ? MyThemApp.focusTint : "transparent"
        border.width: tab.focused ? MyThemApp.focusRing : 0
        border.color: MyThemApp.focus
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: MyThemApp.dp(8)
        TintedIcon {
            width: MyThemApp.dp(30)
            height: MyThemApp.dp(24)
            anchors.verticalCenter: parent.verticalCenter
            source: tab.icon
            color: tab.tint
        }
        Text {
            objectName: "tabLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: tab.label
            color: tab.tint
            font.pixelSize: MyThemApp.rowText
            font.bold: true
        }
    }
}
