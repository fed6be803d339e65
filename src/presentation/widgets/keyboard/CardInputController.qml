import QtQuick
import QtQuick.Controls
import OrviVirtualKeyboard
import Zentrova

// The input sheet of big-screen devices: slides up over the whole window and shows the text
// above the on-screen keyboard (as dots when `masked`). Every key hands the whole text to
// `changed`. The keyboard's Return closes it with `returned`; Back or Escape close it
// without. A physical keyboard types into it as well. The focus goes back to where it was
// opened from.
DialogFrame {
    id: sheet
    objectName: "cardInputController"

    property int keyboardType: VirtualKeyboardType.Alphanumeric
    property bool masked: false
    readonly property alias text: sheetText.text
    readonly property alias keyboard: keyboard
    signal changed(string text)
    signal returned()

    function ask(initialText, type, from) {
        keyboardType = type
        returnFocusTo = from
        sheetText.reset(initialText)
        keyboard.shift = false
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: undefined // it slides up from the bottom
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    closesOnPressOutside: false
    onOpened: keyboard.forceActiveFocus()

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: sheet.height
            to: 0
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    InputSheetText {
        id: sheetText
        onChanged: text => sheet.changed(text)
        onReturnPressed: {
            sheet.close()
            sheet.returned()
        }
    }

    background: Rectangle {
        color: "#0B0A0F"
    }

    // Built with the sheet on purpose: the keyboard takes the focus on open.
    contentItem: Item { // qmllint disable deferred-property-id
        Keys.onPressed: event => {
            // Printable characters from a physical keyboard.
            if (event.text.length > 0 && event.text >= " " && event.modifiers !== Qt.ControlModifier) {
                sheetText.type(event.text)
                event.accepted = true
            } else if (event.key === Qt.Key_Backspace) {
                sheetText.onKeyboardPressed(keyboard.backspaceKey())
                event.accepted = true
            }
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            Text {
                objectName: "inputSheetText"
                width: parent.width
                leftPadding: MyThemApp.dp(70)
                rightPadding: MyThemApp.dp(70)
                topPadding: MyThemApp.dp(18)
                bottomPadding: MyThemApp.dp(18)
                text: sheetText.text === "" ? qsTr("Type...") : sheet.masked ? "\u2022".repeat(sheetText.text.length)
                                                                      : sheetText.text
                color: "white"
                font.bold: true
                font.pixelSize: MyThemApp.dp(18)
                elide: Text.ElideLeft
                style: Text.Outline
                styleColor: Qt.rgba(0.89, 0.02, 0.02, 0.6)
            }
            Rectangle {
                width: parent.width
                height: MyThemApp.dp(1.5)
                color: Qt.rgba(1, 1, 1, 0.25)
            }
            Item {
                width: 1
                height: MyThemApp.dp(10)
            }
            VirtualKeyboard {
                id: keyboard
                width: parent.width
                height: sheet.height / 2
                type: sheet.keyboardType
                unit: MyThemApp.dp(1)
                focus: true
                onKeyPressed: key => sheetText.onKeyboardPressed(key)
            }
        }
    }
}
