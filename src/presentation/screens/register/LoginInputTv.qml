import QtQuick
import QtQuick.Controls
import Zentrova

// A white input of the big-screen login: black bold text, grey hint, red icon at the end,
// red cursor, and a red border while focused. It is typed into directly from a keyboard;
// the remote's OK opens the on-screen keyboard instead, unless the field was just typed into
// from a keyboard, whose Enter moves on (`accepted`). The on-screen keyboard's Return moves
// on as well.
FocusScope {
    id: input
    property alias text: field.text
    property string hint
    property url icon
    property bool masked: false
    signal accepted()
    readonly property var inputSheet: opener.sheet

    implicitWidth: MyThemApp.dp(300)
    implicitHeight: MyThemApp.dp(50)
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(8)
        color: "white"
        border.width: input.activeFocus ? MyThemApp.dp(3) : 0
        border.color: MyThemApp.red
    }
    TextField {
        id: field
        objectName: input.objectName + "Field"
        anchors.left: parent.left
        anchors.right: iconItem.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: MyThemApp.dp(12)
        anchors.rightMargin: MyThemApp.dp(6)
        focus: true
        placeholderText: input.hint
        placeholderTextColor: "grey"
        color: "black"
        font.bold: true
        font.pixelSize: MyThemApp.dp(15)
        echoMode: input.masked ? TextInput.Password : TextInput.Normal
        background: null
        selectByMouse: true
        inputMethodHints: Qt.ImhNoPredictiveText
        cursorDelegate: Rectangle {
            width: MyThemApp.dp(2)
            color: MyThemApp.red
            visible: field.activeFocus
        }
        Keys.onPressed: event => event.accepted = opener.handleKey(event)
        onAccepted: input.accepted()
    }
    InputSheetOpener {
        id: opener
        field: field
        masked: input.masked
        onReturned: input.accepted()
    }
    TintedIcon {
        id: iconItem
        anchors.right: parent.right
        anchors.rightMargin: MyThemApp.dp(12)
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(22)
        height: MyThemApp.dp(22)
        source: input.icon
        color: MyThemApp.red
    }
}
