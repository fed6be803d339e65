import QtQuick
import Zentrova

// Short texts at the bottom of the window; a newer one replaces the one shown.
Item {
    id: layer
    objectName: "toastLayer"

    Connections {
        target: Toast
        function onToastRequested(text) {
            label.text = text
            bubble.visible = true
            hideTimer.restart()
        }
    }

    Timer {
        id: hideTimer
        interval: 2500
        onTriggered: bubble.visible = false
    }

    Rectangle {
        id: bubble
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: MyThemApp.dp(40)
        width: label.implicitWidth + MyThemApp.dp(32)
        height: label.implicitHeight + MyThemApp.dp(16)
        radius: height / 2
        color: "#E6333333"
        Text {
            id: label
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: MyThemApp.dp(14)
        }
    }
}
