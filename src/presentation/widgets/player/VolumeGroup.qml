import QtQuick
import QtQuick.Controls
import Zentrova

// Volume down (muted sign at 0), a slider 0..100 and volume up. The slider takes no key
// focus: arrows move between the buttons; remote users step the volume by 10.
Item {
    id: root
    required property var controller
    property bool sliderLogs: true
    property string namePrefix: "overlay"

    implicitWidth: MyThemApp.dp(180)
    implicitHeight: MyThemApp.dp(20)
    width: implicitWidth
    height: Math.max(implicitHeight, down.height)

    PlayerIconButton {
        id: down
        objectName: root.namePrefix + "VolumeDown"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        iconName: root.controller.volume === 0 ? "volume-off" : "volume-down"
        iconSize: MyThemApp.dp(18)
        padding_: 4
        onClicked: root.controller.changeVolume(-10)
    }
    Slider {
        id: slider
        objectName: root.namePrefix + "VolumeSlider"
        anchors.left: down.right
        anchors.right: up.left
        anchors.verticalCenter: parent.verticalCenter
        from: 0
        to: 100
        stepSize: 1
        focusPolicy: Qt.NoFocus
        activeFocusOnTab: false
        value: root.controller.volume
        onMoved: root.controller.sliderVolume(Math.round(value))
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: MyThemApp.dp(2)
            color: Qt.rgba(1, 1, 1, 0.3)
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                color: "white"
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: MyThemApp.dp(12)
            height: MyThemApp.dp(12)
            radius: MyThemApp.dp(6)
            color: "white"
        }
    }
    PlayerIconButton {
        id: up
        objectName: root.namePrefix + "VolumeUp"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "volume-up"
        iconSize: MyThemApp.dp(18)
        padding_: 4
        onClicked: root.controller.changeVolume(10)
    }
}
