import QtQuick
import QtQuick.Controls
import Zentrova

// A round icon button that shows the focus colour while focused.
FocusPressable {
    id: button
    // Draws its own hover.
    hoverVeil: false
    required property url icon
    property string tooltip
    property real iconSize: MyThemApp.dp(24)
    property color color: "white"

    implicitWidth: iconSize + MyThemApp.dp(20)
    implicitHeight: iconSize + MyThemApp.dp(20)

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.focused ? MyThemApp.focus : (button.hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent")
    }
    TintedIcon {
        anchors.centerIn: parent
        width: button.iconSize
        height: button.iconSize
        source: button.icon
        color: button.color
    }
    ToolTip.visible: tooltip !== "" && (hovered || focused)
    ToolTip.text: tooltip
    ToolTip.delay: 500
}
