import QtQuick
import Zentrova

// One stored account on the accounts screen. The password is never shown: eight bullets
// stand for any password.
FocusPressable {
    id: card
    required property string name
    required property string username
    required property bool isTrial
    required property string maxConnections
    required property string expiry
    required property bool active

    Rectangle {
        id: face
        objectName: "accountCardFace"
        anchors.fill: parent
        radius: MyThemApp.dp(12)
        color: MyThemApp.panel
        border.width: card.active ? MyThemApp.dp(2) : 0
        border.color: MyThemApp.red
    }
    Rectangle {
        objectName: "accountCardFocus"
        anchors.fill: parent
        radius: face.radius
        visible: card.focused
        color: Constants.focusColor
        border.width: card.active ? 0 : MyThemApp.dp(1)
        border.color: MyThemApp.focus
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: MyThemApp.dp(15)
        spacing: MyThemApp.dp(5)

        Repeater {
            model: [
                qsTr("login_7") + ": " + card.name,
                qsTr("login_9") + ": " + card.username,
                qsTr("login_11") + ": " + "\u2022".repeat(8),
                qsTr("is_trial") + ": " + (card.isTrial ? qsTr("yes") : qsTr("no")),
                qsTr("mac_connect") + ": " + card.maxConnections,
                qsTr("expired") + ": " + card.expiry
            ]
            Text {
                required property string modelData
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: modelData
                color: "white"
                font.pixelSize: MyThemApp.smallTitle
                elide: Text.ElideRight
            }
        }
    }
}
