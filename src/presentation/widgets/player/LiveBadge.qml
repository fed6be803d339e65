import QtQuick
import Zentrova

// A red dot and "LIVE".
Row {
    spacing: MyThemApp.dp(5)
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(10)
        height: MyThemApp.dp(10)
        radius: MyThemApp.dp(5)
        color: "#E20606"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "LIVE"
        color: "white"
        font.bold: true
        font.pixelSize: MyThemApp.dp(14)
    }
    Item {
        width: MyThemApp.dp(10)
        height: MyThemApp.dp(1)
    }
}
