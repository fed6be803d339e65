import QtQuick
import Zentrova

// A stored account in the login screens' list: name and creation date, red when it is the
// active account.
FocusPressable {
    id: item
    // Draws its own hover.
    hoverVeil: false
    required property string accountName
    // The creation date as shown ("27-Feb-2024" or "NO DATE").
    required property string createdText
    required property bool active

    readonly property color tint: active ? MyThemApp.red : "white"

    implicitWidth: MyThemApp.dp(300)
    implicitHeight: MyThemApp.dp(48)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(8)
        color: item.focused ? Constants.focusColor : (item.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent")
        clip: true
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: MyThemApp.dp(3)
            color: Qt.rgba(0xE2 / 255, 0x06 / 255, 0x06 / 255, 0.25)
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        spacing: MyThemApp.dp(10)
        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(18)
            height: MyThemApp.dp(18)
            source: "qrc:/assets/images/icons/person.png"
            color: item.tint
        }
        Text {
            objectName: "accountItemName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - MyThemApp.dp(28 + 10) - date.implicitWidth
            text: item.accountName
            color: item.tint
            font.pixelSize: MyThemApp.dp(16)
            elide: Text.ElideRight
        }
        Text {
            id: date
            anchors.verticalCenter: parent.verticalCenter
            text: item.createdText
            color: "#BDBDBD"
            font.pixelSize: MyThemApp.dp(13)
        }
    }
}
