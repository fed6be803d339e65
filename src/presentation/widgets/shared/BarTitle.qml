import QtQuick
import Zentrova

// The start of a screen's title bar: the app icon, the title, a thin divider and a small
// icon of the screen.
Row {
    id: title
    property string text
    property url icon

    spacing: MyThemApp.dp(12)
    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(35)
        height: MyThemApp.dp(35)
        source: "qrc:/assets/images/icon.png"
        sourceSize.width: MyThemApp.dp(70)
        sourceSize.height: MyThemApp.dp(70)
        fillMode: Image.PreserveAspectFit
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: title.text
        color: "white"
        font.pixelSize: MyThemApp.displayMedium
        font.bold: true
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(1)
        height: MyThemApp.dp(35)
        color: MyThemApp.grey
    }
    TintedIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(20)
        height: MyThemApp.dp(20)
        source: title.icon
        color: "white"
    }
}
