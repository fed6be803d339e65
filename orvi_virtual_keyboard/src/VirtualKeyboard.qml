import QtQuick
import OrviVirtualKeyboard

// Draws the keys of a layout and reports each pressed key through keyPressed; it keeps no
// text. Driven by touch, mouse or the arrows and select of a remote: the arrows move a
// focus ring over the keys, select presses the key under it. Shift toggles the labels
// between the plain and the capital form. Backspace held down (finger, mouse button or
// select) repeats every 250 ms until it is let go.
//
// The keys always sit left to right, whatever the direction of the interface.
FocusScope {
    id: keyboard
    objectName: "virtualKeyboard"

    property int type: VirtualKeyboardType.Alphanumeric
    // One logical pixel of the owner's interface: the labels are 20 of them high.
    property real unit: 1
    property color focusColor: "#8667E9"
    property color keyColor: "#1E1A25"

    signal keyPressed(virtualKeyboardKey key)

    property bool shift: false
    // True while Backspace is held down.
    property bool longPress: false
    // The key under the focus ring.
    property int focusRow: 0
    property int focusColumn: 0

    readonly property var rows: VirtualKeyboardRows.rows(type)
    readonly property real keyHeight: height / 5

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    onTypeChanged: {
        focusRow = 0
        focusColumn = 0
    }

    function keyAt(row, column) {
        return rows[row][column]
    }
    function isAction(key, action) {
        return key.keyType === VirtualKeyboardKeyType.Action && key.action === action
    }
    // A press of a key (a tap, a click, select on the focused key).
    function press(key) {
        if (isAction(key, VirtualKeyboardKeyAction.Shift))
            shift = !shift
        keyPressed(key)
        if (isAction(key, VirtualKeyboardKeyAction.Backspace)) {
            longPress = true
            repeat.restart()
        }
    }
    function release() {
        longPress = false
    }
    // Up and down keep the ring at about the same place across rows of other lengths.
    function moveRow(step) {
        const target = focusRow + step
        if (target < 0 || target >= rows.length)
            return false
        const from = rows[focusRow].length
        const to = rows[target].length
        focusColumn = Math.min(to - 1, Math.max(0, Math.round((focusColumn + 0.5) * to / from - 0.5)))
        focusRow = target
        return true
    }
    function moveColumn(step) {
        const target = focusColumn + step
        if (target < 0 || target >= rows[focusRow].length)
            return false
        focusColumn = target
        return true
    }
    function isSelect(key) {
        return key === Qt.Key_Return || key === Qt.Key_Enter
    }

    Keys.onPressed: event => {
        if (isSelect(event.key)) {
            // Held select repeats through the timer, not through the key's own repeat.
            if (!event.isAutoRepeat)
                press(keyAt(focusRow, focusColumn))
            event.accepted = true
            return
        }
        // At an edge the arrow is left to the owner.
        if (event.key === Qt.Key_Left)
            event.accepted = moveColumn(-1)
        else if (event.key === Qt.Key_Right)
            event.accepted = moveColumn(1)
        else if (event.key === Qt.Key_Up)
            event.accepted = moveRow(-1)
        else if (event.key === Qt.Key_Down)
            event.accepted = moveRow(1)
    }
    Keys.onReleased: event => {
        if (isSelect(event.key) && !event.isAutoRepeat) {
            release()
            event.accepted = true
        }
    }

    Timer {
        id: repeat
        interval: 250
        repeat: true
        onTriggered: {
            if (keyboard.longPress)
                keyboard.keyPressed(keyboard.backspaceKey())
            else
                stop()
        }
    }
    function backspaceKey() {
        for (const row of rows) {
            for (const key of row) {
                if (isAction(key, VirtualKeyboardKeyAction.Backspace))
                    return key
            }
        }
        return null
    }

    Column {
        anchors.fill: parent
        spacing: keyboard.rows.length > 1 ? (keyboard.height - keyboard.rows.length * keyboard.keyHeight)
                                            / (keyboard.rows.length - 1) : 0

        Repeater {
            model: keyboard.rows
            delegate: Row {
                id: keyRow
                required property var modelData
                required property int index
                readonly property real slot: keyboard.width / modelData.length
                width: keyboard.width
                height: keyboard.keyHeight

                Repeater {
                    model: keyRow.modelData
                    delegate: Item {
                        id: slotItem
                        required property var modelData
                        required property int index
                        readonly property bool focused: keyboard.activeFocus && keyboard.focusRow === keyRow.index
                                                        && keyboard.focusColumn === index
                        readonly property bool isCharacter: modelData.keyType === VirtualKeyboardKeyType.String
                        objectName: "key_" + keyRow.index + "_" + index
                        width: keyRow.slot
                        height: keyRow.height

                        Rectangle {
                            id: face
                            anchors.fill: parent
                            anchors.margins: Math.min(parent.width, parent.height) * 0.06
                            radius: 6 * keyboard.unit
                            color: mouse.pressed ? Qt.lighter(keyboard.keyColor, 1.8) : keyboard.keyColor
                            border.width: slotItem.focused ? 3 * keyboard.unit : 0
                            border.color: keyboard.focusColor
                            Behavior on color {
                                ColorAnimation {
                                    duration: 200
                                }
                            }

                            Text {
                                objectName: "keyLabel"
                                anchors.centerIn: parent
                                visible: slotItem.isCharacter
                                text: slotItem.modelData.label(keyboard.shift)
                                color: "white"
                                font.pixelSize: 20 * keyboard.unit
                            }
                            Image {
                                anchors.centerIn: parent
                                visible: !slotItem.isCharacter
                                width: 24 * keyboard.unit
                                height: width
                                sourceSize.width: width
                                sourceSize.height: height
                                source: slotItem.isCharacter ? "" : keyboard.iconOf(slotItem.modelData.action)
                            }
                        }
                        MouseArea {
                            id: mouse
                            anchors.fill: parent
                            onPressed: {
                                keyboard.focusRow = keyRow.index
                                keyboard.focusColumn = slotItem.index
                                keyboard.press(slotItem.modelData)
                            }
                            onReleased: keyboard.release()
                            onCanceled: keyboard.release()
                        }
                    }
                }
            }
        }
    }

    function iconOf(action) {
        switch (action) {
        case VirtualKeyboardKeyAction.Backspace:
            return "icons/backspace.png"
        case VirtualKeyboardKeyAction.Shift:
            return "icons/shift.png"
        case VirtualKeyboardKeyAction.Return:
            return "icons/return.png"
        default:
            return "icons/space-bar.png"
        }
    }
}
