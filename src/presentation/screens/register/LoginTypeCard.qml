import QtQuick
import Zentrova

// One login type of the mobile login: icon, title, a small badge and the check circle.
FocusPressable {
    id: card
    required property url icon
    required property string title
    required property string badge
    property bool selected: false

    implicitHeight: MyThemApp.dp(60)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(12)
        color: card.selected ? "#2A1A1E" : "#141218"
        border.width: card.focused ? MyThemApp.dp(2) : MyThemApp.dp(1)
        border.color: card.focused ? MyThemApp.focus : (card.selected ? MyThemApp.darkRed : "#555555")
    }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: MyThemApp.dp(16)
        anchors.verticalCenter: parent.verticalCenter
        spacing: MyThemApp.dp(12)
        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(22)
            height: MyThemApp.dp(22)
            source: card.icon
            color: card.selected ? "white" : "grey"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: card.title
            color: card.selected ? "white" : "grey"
            font.pixelSize: MyThemApp.dp(15)
            font.bold: true
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: badgeText.implicitWidth + MyThemApp.dp(12)
            height: badgeText.implicitHeight + MyThemApp.dp(4)
            radius: MyThemApp.dp(4)
            color: "#33FFFFFF"
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: card.badge
                color: "#CCCCCC"
                font.pixelSize: MyThemApp.dp(11)
            }
        }
    }
    TintedIcon {
        anchors.right: parent.right
        anchors.rightMargin: MyThemApp.dp(16)
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(22)
        height: MyThemApp.dp(22)
        source: card.selected ? "qrc:/assets/images/icons/check-circle.png" : "qrc:/assets/images/icons/circle.png"
        color: card.selected ? MyThemApp.red : "grey"
    }
}
