import QtQuick
import OrviVirtualKeyboard
import Zentrova

// Offers the input sheet for a text field on big-screen devices: the remote's OK on the
// field opens the on-screen keyboard, unless keys were typed into the field from a keyboard
// since it took the focus (Enter then keeps its usual meaning). The field's own
// Keys.onPressed hands its key events to `handleKey`. The sheet writes into the field.
Item {
    id: opener
    required property TextInput field
    property bool masked: false
    property int keyboardType: VirtualKeyboardType.Alphanumeric
    property bool typedHere: false
    // The on-screen keyboard's Return closed the sheet (the focus is back on the field).
    signal returned()
    readonly property var sheet: loader.item

    function open() {
        loader.active = true
        opener.sheet.ask(field.text, keyboardType, field)
    }
    // True when the key was taken (OK opened the sheet).
    function handleKey(event) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (typedHere)
                return false
            if (!event.isAutoRepeat)
                open()
            return true
        }
        if (event.text.length > 0)
            typedHere = true
        return false
    }

    Connections {
        target: opener.field
        function onActiveFocusChanged() {
            if (opener.field.activeFocus)
                opener.typedHere = false
        }
    }
    Loader {
        id: loader
        active: false
        sourceComponent: CardInputController {
            masked: opener.masked
            onChanged: text => opener.field.text = text
            // After the sheet has handed the focus back to the field.
            onReturned: Qt.callLater(opener.returned)
        }
    }
}
