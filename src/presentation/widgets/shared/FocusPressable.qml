import QtQuick
import Zentrova

// A control pressed by a click or a tap, Enter, Return, Space or the remote's select key
// (which reaches items as Return); on a `holdable` control a long press emits `pressedAndHeld`
// instead of `clicked`. `focused` follows the keyboard focus; `hovered` the mouse.
// Under the pointer it shows the hand and a light veil, which no focus ring or "selected"
// colour looks like; a control that draws its own hover sets `hoverVeil` to false.
FocusScope {
    id: control
    signal clicked()
    signal pressedAndHeld()
    // Set by an owner that handles pressedAndHeld: a long press then clicks nothing.
    property bool holdable: false

    readonly property bool focused: activeFocus
    readonly property alias hovered: mouse.containsMouse
    property bool enabled: true
    property bool hoverVeil: true
    property real hoverRadius: MyThemApp.dp(10)
    activeFocusOnTab: true

    Keys.onPressed: event => {
        if (event.isAutoRepeat)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (control.enabled)
                control.clicked()
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            control.forceActiveFocus()
            if (control.enabled)
                control.clicked()
        }
        // Left unaccepted when no owner holds: the release is then an ordinary click.
        onPressAndHold: mouse => {
            mouse.accepted = control.holdable && control.enabled
            if (mouse.accepted) {
                control.forceActiveFocus()
                control.pressedAndHeld()
            }
        }
    }
    Rectangle {
        objectName: "hoverVeil"
        anchors.fill: parent
        // Above whatever the control draws.
        z: 100
        radius: control.hoverRadius
        visible: control.hoverVeil && control.hovered && control.enabled
        color: Qt.rgba(1, 1, 1, 0.12)
    }
}
