import QtQuick
import Zentrova

// A tab of the catalogue title bars: icon and label, red while selected or focused.
FocusPressable {
    id: tab
    required property url icon
    required property string label
    property bool selected: false

    readonly property color tint: selected || focused ? MyThemApp.red : MyThemApp.textDim
    implicitWidth: row.implicitWidth + 16
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: tab.focused ? MyThemApp.focusTint : "transparent"
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        TintedIcon {
            width: 30
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            source: tab.icon
            color: tab.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.label
            color: tab.tint
            font.pixelSize: MyThemApp.smallHeading
            font.bold: true
        }
    }
}
