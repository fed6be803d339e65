import QtQuick

// A control pressed by a click or a tap, Enter, Return, Space or the remote's select key
// (which reaches items as Return). `focused` follows the keyboard focus; `hovered` the mouse.
FocusScope {
    id: control
    signal clicked()

    readonly property bool focused: activeFocus
    readonly property alias hovered: mouse.containsMouse
    property bool enabled: true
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
    }
}
