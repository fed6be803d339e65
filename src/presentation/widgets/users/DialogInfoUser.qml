import QtQuick
import QtQuick.Controls
import Zentrova

// What to do with an account: "delete" or "login". Cancel, Escape or a click outside
// dismiss it without an answer. The focus goes back to the card it was opened from before
// the answer is acted on.
DialogFrame {
    id: dialog
    objectName: "dialogInfoUser"
    signal answered(string answer)

    property string _answer: ""

    function ask(from) {
        returnFocusTo = from
        _answer = ""
        open()
    }
    function answer(value) {
        _answer = value
        close()
    }

    width: Math.min(MyThemApp.dp(360), parent ? parent.width - MyThemApp.dp(40) : MyThemApp.dp(360))

    onOpened: loginButton.forceActiveFocus()
    // After the frame has given the focus back, so that what the answer does starts from there.
    onClosed: {
        const value = _answer
        _answer = ""
        if (value !== "")
            answered(value)
    }

    // Built with the dialog on purpose: focus goes to it on open: silenced for qmllint.
    contentItem: FocusScope { // qmllint disable deferred-property-id
        LayoutMirroring.enabled: dialog.rightToLeft
        LayoutMirroring.childrenInherit: true
        implicitHeight: content.implicitHeight
        implicitWidth: content.implicitWidth
        Column {
            id: content
            width: parent.width
            spacing: MyThemApp.dp(24)
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: qsTr("user")
                color: "white"
                font.pixelSize: MyThemApp.displaySmall
                font.bold: true
            }
            Row {
                anchors.right: parent.right
                spacing: MyThemApp.dp(10)
                DialogTextButton {
                    id: cancelButton
                    objectName: "dialogCancelButton"
                    label: qsTr("cancel")
                    textColor: MyThemApp.grey
                    onClicked: dialog.close()
                    KeyNavigation.right: deleteButton
                }
                DialogTextButton {
                    id: deleteButton
                    objectName: "dialogDeleteButton"
                    label: qsTr("delete")
                    textColor: MyThemApp.grey
                    onClicked: dialog.answer("delete")
                    KeyNavigation.left: cancelButton
                    KeyNavigation.right: loginButton
                }
                DialogTextButton {
                    id: loginButton
                    objectName: "dialogLoginButton"
                    label: qsTr("login_14")
                    textColor: "white"
                    onClicked: dialog.answer("login")
                    KeyNavigation.left: deleteButton
                }
            }
        }
    }

    component DialogTextButton: FocusPressable {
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
