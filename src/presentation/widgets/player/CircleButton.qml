import QtQuick
import QtQuick.Controls
import "PressKeys.js" as PressKeys
import Zentrova

// The big round buttons in the middle of the overlays: black at 30 % with a soft shadow.
AbstractButton {
    id: control
    property string iconName
    property real iconSize: MyThemApp.dp(28)
    property bool iconMirrored: false
    property real inner: 10

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true
    // A button shows the hand pointer, as every clickable item does.
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    implicitWidth: iconSize + 2 * inner
    implicitHeight: iconSize + 2 * inner

    contentItem: Item {
        PlayerIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            mirrored: control.iconMirrored
        }
    }
    background: Item {
        // The shadow: a slightly larger, fainter disc behind the button.
        Rectangle {
            anchors.centerIn: parent
            width: parent.width + 8
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: control.activeFocus ? "#8667E9" : (control.hovered ? Qt.rgba(0.2, 0.2, 0.2, 0.5) : Qt.rgba(0, 0, 0, 0.3))
            border.width: control.activeFocus ? 3 : 0
            border.color: "white"
        }
    }

    Keys.onPressed: event => {
        if (PressKeys.isPress(event.key)) {
            if (!event.isAutoRepeat)
                control.clicked()
            event.accepted = true
        }
    }
}
