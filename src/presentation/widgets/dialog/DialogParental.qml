import QtQuick
import QtQuick.Controls
import OrviVirtualKeyboard
import Zentrova

// Asks for the active account's parental code: up to four digits, masked. "submit" answers
// true when the code is accepted (the first code given to an account becomes its code); a
// wrong code is toasted and the dialog stays open with its input. "cancel" answers false.
// Escape, the back key or a press outside close it without an answer, which callers take
// as false. The focus goes back to where the dialog was opened from. The code is typed from
// a keyboard or on the on-screen digits, which a click on the field opens (and the remote's
// OK on a big screen). The digits have no Return: the fourth submits the code; Back leaves
// them with a shorter one.
DialogFrame {
    id: dialog
    objectName: "dialogParental"
    readonly property alias input: codeField
    readonly property alias keyboardOpener: opener
    signal answered(bool accepted)

    function ask(from) {
        returnFocusTo = from
        codeField.clear()
        open()
    }
    function submit() {
        if (codeField.text !== "")
            check.check(codeField.text)
    }
    function finish(accepted) {
        close()
        answered(accepted)
    }

    width: Math.min(MyThemApp.dp(340), parent ? parent.width - MyThemApp.dp(40) : MyThemApp.dp(340))

    onOpened: codeField.forceActiveFocus()

    ParentalCodeCheck {
        id: check
        onAnswered: accepted => {
            if (accepted)
                dialog.finish(true)
        }
    }

    // Built with the dialog on purpose: focus goes to it on open: silenced for qmllint.
    contentItem: FocusScope { // qmllint disable deferred-property-id
        LayoutMirroring.enabled: dialog.rightToLeft
        LayoutMirroring.childrenInherit: true
        implicitHeight: content.implicitHeight
        implicitWidth: content.implicitWidth
        InputSheetOpener {
            id: opener
            field: codeField
            masked: true
            keyboardType: VirtualKeyboardType.Numeric
        }
        Column {
            id: content
            width: parent.width
            spacing: MyThemApp.dp(20)
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: qsTr("parental")
                color: "white"
                font.pixelSize: MyThemApp.displaySmall
                font.bold: true
            }
            TextField {
                id: codeField
                objectName: "parentalCodeField"
                width: parent.width
                height: MyThemApp.dp(44)
                placeholderText: "****"
                placeholderTextColor: MyThemApp.grey
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: 4
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9]{0,4}/
                }
                color: "white"
                font.pixelSize: MyThemApp.dp(18)
                horizontalAlignment: TextInput.AlignHCenter
                background: Rectangle {
                    radius: MyThemApp.dp(8)
                    color: MyThemApp.background
                    border.width: codeField.activeFocus ? MyThemApp.dp(1) : 0
                    border.color: MyThemApp.focus
                }
                Keys.onPressed: event => {
                    if (QueryApp.isTV && opener.handleKey(event)) {
                        event.accepted = true
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        dialog.submit()
                        event.accepted = true
                    }
                }
                TapHandler {
                    onTapped: opener.open()
                }
                onTextChanged: {
                    if (text.length === 4 && opener.sheet && opener.sheet.visible) {
                        opener.sheet.close()
                        dialog.submit()
                    }
                }
                KeyNavigation.down: submitButton
            }
            Row {
                anchors.right: parent.right
                spacing: MyThemApp.dp(10)
                ParentalButton {
                    id: cancelButton
                    objectName: "parentalCancelButton"
                    label: qsTr("cancel")
                    textColor: MyThemApp.grey
                    onClicked: dialog.finish(false)
                    KeyNavigation.right: submitButton
                    KeyNavigation.up: codeField
                }
                ParentalButton {
                    id: submitButton
                    objectName: "parentalSubmitButton"
                    label: qsTr("submit")
                    textColor: "white"
                    enabled: !check.busy
                    onClicked: dialog.submit()
                    KeyNavigation.left: cancelButton
                    KeyNavigation.up: codeField
                }
            }
        }
    }

    component ParentalButton: FocusPressable {
        id: button
        required property string label
        required property color textColor
        hoverVeil: false
        implicitWidth: text.implicitWidth + MyThemApp.dp(32)
        implicitHeight: MyThemApp.dp(40)
        Rectangle {
            anchors.fill: parent
            radius: MyThemApp.dp(8)
            color: button.focused ? MyThemApp.focus : (button.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
        }
        Text {
            id: text
            anchors.centerIn: parent
            text: button.label
            color: button.focused ? "white" : button.textColor
            font.pixelSize: MyThemApp.dp(15)
            font.bold: true
        }
    }
}
