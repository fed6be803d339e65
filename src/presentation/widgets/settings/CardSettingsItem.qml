import QtQuick
import Zentrova

// One entry of the settings grid: a dark tile with its icon and label, and a red bottom
// edge at full strength while it has the focus.
FocusPressable {
    id: card
    property string label
    property url icon

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(8)
        color: "#16161F"
        clip: true
        border.width: card.focused ? MyThemApp.dp(2) : 0
        border.color: MyThemApp.focus

        Rectangle {
            objectName: "settingsItemEdge"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: MyThemApp.dp(3)
            color: MyThemApp.red
            opacity: card.focused ? 1 : 0.25
        }
        Row {
            anchors.centerIn: parent
            spacing: MyThemApp.dp(15)
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: MyThemApp.dp(18)
                height: MyThemApp.dp(18)
                source: card.icon
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: card.label
                color: "white"
                font.pixelSize: MyThemApp.mediumTitle
                font.bold: card.focused
                elide: Text.ElideRight
                width: Math.min(implicitWidth, card.width - MyThemApp.dp(18 + 15 + 20))
            }
        }
    }
}
