import QtQuick
import Zentrova

// One login type of the mobile login: icon, title, a small badge and the check circle.
FocusPressable {
    id: card
    required property url icon
    required property string title
    required property string badge
    property bool selected: false

    implicitHeight: 60

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: card.selected ? "#2A1A1E" : "#141218"
        border.width: card.focused ? 2 : 1
        border.color: card.focused ? MyThemApp.focus : (card.selected ? MyThemApp.darkRed : "#555555")
    }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            source: card.icon
            color: card.selected ? "white" : "grey"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: card.title
            color: card.selected ? "white" : "grey"
            font.pixelSize: 15
            font.bold: true
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: badgeText.implicitWidth + 12
            height: badgeText.implicitHeight + 4
            radius: 4
            color: "#33FFFFFF"
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: card.badge
                color: "#CCCCCC"
                font.pixelSize: 11
            }
        }
    }
    TintedIcon {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        source: card.selected ? "qrc:/assets/images/icons/check-circle.png" : "qrc:/assets/images/icons/circle.png"
        color: card.selected ? MyThemApp.red : "grey"
    }
}
