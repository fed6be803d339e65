import QtQuick
import Zentrova

// Shown for a route that does not exist, with a way back to the start.
FocusScope {
    id: page
    property var argument

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }
    Column {
        anchors.centerIn: parent
        spacing: MyThemApp.dp(24)
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Page not found: " + page.argument
            color: "white"
            font.pixelSize: MyThemApp.screenTitle
            font.bold: true
        }
        CardButtonWatchMovie {
            objectName: "homeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: MyThemApp.dp(240)
            height: MyThemApp.dp(50)
            focus: true
            label: "Home"
            onClicked: AppRouter.go("/")
        }
    }
}
