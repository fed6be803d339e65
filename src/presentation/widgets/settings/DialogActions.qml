import QtQuick
import QtQuick.Controls
import Zentrova

// Asks to confirm what its title says: "delete" answers true, "cancel" false. Closed any
// other way (Escape, the back key, a press outside) it answers false as well.
DialogOptions {
    id: dialog
    objectName: "dialogActions"
    signal answered(bool accepted)
    property bool _answer: false

    function ask(from) {
        _answer = false
        returnFocusTo = from
        open()
    }
    closeButton.visible: false
    onClosed: answered(_answer)

    Row {
        anchors.right: parent.right
        spacing: MyThemApp.dp(8)
        TextButton {
            objectName: "dialogActionsCancel"
            text: qsTr("cancel")
            color: MyThemApp.grey
            onClicked: dialog.close()
        }
        TextButton {
            objectName: "dialogActionsDelete"
            text: qsTr("delete")
            color: MyThemApp.red
            onClicked: {
                dialog._answer = true
                dialog.close()
            }
        }
    }
}
