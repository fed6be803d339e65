import QtQuick
import Zentrova

// Stands in for a screen that is not built yet: it names its route and goes back.
FocusScope {
    id: page
    property var argument // the route's name

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }
    Column {
        anchors.centerIn: parent
        spacing: MyThemApp.dp(24)
        Text {
            objectName: "placeholderTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.argument
            color: "white"
            font.pixelSize: MyThemApp.displayLarge
            font.bold: true
        }
        CardButtonWatchMovie {
            objectName: "backButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: MyThemApp.dp(240)
            height: MyThemApp.dp(50)
            focus: true
            label: "Back"
            onClicked: AppRouter.pop()
        }
    }
}
