import QtQuick
import QtQuick.Controls
import "PressKeys.js" as PressKeys
import Zentrova

// A round icon button of the player overlays: transparent, tinted with the focus colour
// while it has the focus.
AbstractButton {
    id: control
    property string iconName
    property real iconSize: MyThemApp.dp(18)
    property bool iconMirrored: false
    property real padding_: 10
    property string tip

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    implicitWidth: iconSize + 2 * padding_
    implicitHeight: iconSize + 2 * padding_
    hoverEnabled: true
    // A button shows the hand pointer, as every clickable item does.
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    ToolTip.visible: tip !== "" && hovered
    ToolTip.text: tip
    ToolTip.delay: 600

    contentItem: Item {
        PlayerIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            mirrored: control.iconMirrored
        }
    }
    background: Rectangle {
        radius: width / 2
        color: control.activeFocus ? "#8667E9" : (control.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent")
        border.width: control.activeFocus ? 2 : 0
        border.color: "white"
    }

    Keys.onPressed: event => {
        if (PressKeys.isPress(event.key)) {
            if (!event.isAutoRepeat)
                control.clicked()
            event.accepted = true
        }
    }
}
