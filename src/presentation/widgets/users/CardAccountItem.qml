import QtQuick
import Zentrova

// A stored account in the login screens' list: name and creation date, red when it is the
// active account.
FocusPressable {
    id: item
    required property string accountName
    // The creation date as shown ("27-Feb-2024" or "NO DATE").
    required property string createdText
    required property bool active

    readonly property color tint: active ? MyThemApp.red : "white"

    implicitWidth: 300
    implicitHeight: 48

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: item.focused ? Constants.focusColor : (item.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent")
        clip: true
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 3
            color: Qt.rgba(0xE2 / 255, 0x06 / 255, 0x06 / 255, 0.25)
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10
        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            source: "qrc:/assets/images/icons/person.png"
            color: item.tint
        }
        Text {
            objectName: "accountItemName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28 - 10 - date.implicitWidth
            text: item.accountName
            color: item.tint
            font.pixelSize: 16
            elide: Text.ElideRight
        }
        Text {
            id: date
            anchors.verticalCenter: parent.verticalCenter
            text: item.createdText
            color: "#BDBDBD"
            font.pixelSize: 13
        }
    }
}
