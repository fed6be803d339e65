import QtQuick
import QtQuick.Controls
import Zentrova

// The category filter of the catalogue screens: a one-line field and, at its end, a clear
// symbol. Every change of the text is told whole; the clear symbol empties the field first.
FocusScope {
    id: card
    readonly property alias field: input
    readonly property alias text: input.text
    signal textEdited(string text)
    signal cleared()

    implicitWidth: MyThemApp.dp(200)
    implicitHeight: MyThemApp.dp(38)

    function clear() {
        input.clear()
        card.cleared()
    }

    TextField {
        id: input
        objectName: "categoryFilterField"
        anchors.fill: parent
        focus: true
        placeholderText: qsTr("search")
        placeholderTextColor: MyThemApp.grey
        color: "white"
        font.pixelSize: MyThemApp.dp(13)
        leftPadding: MyThemApp.dp(10)
        rightPadding: clearButton.width + MyThemApp.dp(10)
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: TextInput.AlignLeft
        background: Rectangle {
            radius: MyThemApp.dp(5)
            color: MyThemApp.panelLight
            border.width: input.activeFocus ? MyThemApp.dp(1) : 0
            border.color: MyThemApp.red
        }
        onTextEdited: card.textEdited(text)
        Keys.onReturnPressed: event => event.accepted = true
    }
    MouseArea {
        id: clearButton
        objectName: "categoryFilterClear"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(32)
        height: parent.height
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clear()
        TintedIcon {
            anchors.centerIn: parent
            width: MyThemApp.dp(16)
            height: MyThemApp.dp(16)
            source: "qrc:/assets/images/icons/close.png"
            color: "white"
        }
    }
    // With the keys alone: Escape clears and closes the filter, as the symbol does.
    Keys.onEscapePressed: event => {
        card.clear()
        event.accepted = true
    }
}
