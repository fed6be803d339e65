import QtQuick
import QtQuick.Controls
import Zentrova

// A white input of the big-screen login: black bold text, grey hint, red icon at the end,
// red cursor, and a red border while focused.
FocusScope {
    id: input
    property alias text: field.text
    property string hint
    property url icon
    property bool masked: false
    signal accepted()

    implicitWidth: 300
    implicitHeight: 50
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "white"
        border.width: input.activeFocus ? 3 : 0
        border.color: MyThemApp.red
    }
    TextField {
        id: field
        objectName: input.objectName + "Field"
        anchors.left: parent.left
        anchors.right: iconItem.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 6
        focus: true
        placeholderText: input.hint
        placeholderTextColor: "grey"
        color: "black"
        font.bold: true
        font.pixelSize: 15
        echoMode: input.masked ? TextInput.Password : TextInput.Normal
        background: null
        selectByMouse: true
        inputMethodHints: Qt.ImhNoPredictiveText
        cursorDelegate: Rectangle {
            width: 2
            color: MyThemApp.red
            visible: field.activeFocus
        }
        onAccepted: input.accepted()
    }
    TintedIcon {
        id: iconItem
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        source: input.icon
        color: MyThemApp.red
    }
}
