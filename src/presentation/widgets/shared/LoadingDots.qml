import QtQuick
import Zentrova

// A wave of three dots, the loading animation of buttons and download bars.
Item {
    id: dots
    property color color: "white"
    property real size: MyThemApp.dp(40)
    implicitWidth: size
    implicitHeight: size / 2

    Row {
        anchors.centerIn: parent
        spacing: dots.size / 10
        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: dots.size / 4
                height: width
                radius: width / 2
                color: dots.color
                SequentialAnimation on y {
                    running: dots.visible
                    loops: Animation.Infinite
                    PauseAnimation { duration: index * 120 }
                    NumberAnimation { from: 0; to: -dots.size / 6; duration: 240; easing.type: Easing.OutQuad }
                    NumberAnimation { from: -dots.size / 6; to: 0; duration: 240; easing.type: Easing.InQuad }
                    PauseAnimation { duration: (2 - index) * 120 }
                }
            }
        }
    }
}
