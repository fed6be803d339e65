import QtQuick
import Zentrova

// The favourite heart: filled red while `favourite`, else an outline (the same heart with a
// smaller dark one inside). A round purple tint (20 %) while focused.
FocusPressable {
    id: button
    property bool favourite: false
    property color focusColor: MyThemApp.focusTint

    implicitWidth: MyThemApp.dp(40)
    implicitHeight: MyThemApp.dp(40)
    hoverRadius: width / 2

    Rectangle {
        objectName: "favouriteFocus"
        anchors.fill: parent
        radius: width / 2
        color: button.focused ? button.focusColor : "transparent"
    }
    TintedIcon {
        id: heart
        anchors.centerIn: parent
        width: MyThemApp.dp(22)
        height: MyThemApp.dp(22)
        source: "qrc:/assets/images/icons/heart.png"
        color: button.favourite ? MyThemApp.red : "white"
    }
    TintedIcon {
        anchors.centerIn: heart
        anchors.verticalCenterOffset: -MyThemApp.dp(0.5)
        width: heart.width * 0.7
        height: heart.height * 0.7
        visible: !button.favourite
        source: heart.source
        // Opaque: the tint over the background, so that the outline stays an outline.
        color: button.focused ? Qt.tint(MyThemApp.background, button.focusColor) : MyThemApp.background
    }
}
