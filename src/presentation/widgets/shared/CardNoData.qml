import QtQuick
import Zentrova

// What a details screen shows when its details could not be fetched: an error symbol, the
// text "Failed to Load Data." and a "Reload" button that runs `reload`.
FocusScope {
    id: card
    objectName: "cardNoData"
    signal reload()
    readonly property alias reloadButton: reloadButton

    Column {
        anchors.centerIn: parent
        spacing: MyThemApp.dp(12)

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: MyThemApp.dp(48)
            height: width
            radius: width / 2
            color: "transparent"
            border.width: MyThemApp.dp(3)
            border.color: MyThemApp.red
            Text {
                anchors.centerIn: parent
                text: "!"
                color: MyThemApp.red
                font.pixelSize: MyThemApp.dp(28)
                font.bold: true
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Failed to Load Data.")
            color: "white"
            font.pixelSize: MyThemApp.dp(16)
        }
        FocusPressable {
            id: reloadButton
            objectName: "reloadButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: label.implicitWidth + MyThemApp.dp(30)
            height: MyThemApp.dp(36)
            focus: true
            onClicked: card.reload()
            Rectangle {
                anchors.fill: parent
                radius: MyThemApp.dp(8)
                color: reloadButton.focused ? MyThemApp.focusTint : "transparent"
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: qsTr("Reload")
                color: MyThemApp.focus
                font.pixelSize: MyThemApp.dp(15)
                font.bold: true
            }
        }
    }
}
