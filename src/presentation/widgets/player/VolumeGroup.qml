import QtQuick
import QtQuick.Controls
import Zentrova

// Volume down (muted sign at 0), a slider 0..100 and volume up. The slider takes no key
// focus: arrows move between the buttons; remote users step the volume by 10. A click on
// the slider's track or a drag of it sets the volume.
Item {
    id: root
    required property var controller
    property bool sliderLogs: true
    property string namePrefix: "overlay"
    // True while the slider is dragged.
    readonly property alias sliding: slider.pressed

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
        // The track is thin; the slider is as tall as the buttons so that a press lands on it.
        height: down.height
        from: 0
        to: 100
        stepSize: 1
        focusPolicy: Qt.NoFocus
        activeFocusOnTab: false
        value: root.controller.volume
        onMoved: root.controller.sliderVolume(Math.round(value))
        // A click or a drag sets the value and so ends the binding above: later changes
        // (buttons, keys, the wheel) are taken from here.
        Connections {
            target: root.controller
            function onVolumeChanged() {
                if (!slider.pressed)
                    slider.value = root.controller.volume
            }
        }
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: MyThemApp.dp(slider.hovered || slider.pressed ? 4 : 2)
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
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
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
