import QtQuick
import Zentrova

// An icon button with a count badge (how many tracks there are to choose from).
Item {
    id: root
    property alias iconName: button.iconName
    property string badge: "0"
    property alias button: button
    signal pressed()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    activeFocusOnTab: false

    PlayerIconButton {
        id: button
        objectName: root.objectName + "Button"
        anchors.fill: parent
        iconSize: MyThemApp.dp(18)
        padding_: 10
        onClicked: root.pressed()
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: MyThemApp.dp(5)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: MyThemApp.dp(3)
        width: badgeText.implicitWidth + 4
        height: badgeText.implicitHeight + 2
        radius: MyThemApp.dp(1)
        color: "#FF9800"
        Text {
            id: badgeText
            objectName: root.objectName + "Badge"
            anchors.centerIn: parent
            text: root.badge
            color: "black"
            font.pixelSize: MyThemApp.dp(10)
            font.bold: true
        }
    }
}
