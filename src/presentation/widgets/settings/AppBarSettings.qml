import QtQuick
import Zentrova

// The settings screen's title bar: the back button at the start, as on every screen; icon,
// title and gear; at the far end, while an account is logged in, the date and time it was
// drawn at and the account's expiry.
Item {
    id: bar
    property string dateText
    property string expiryText
    property bool loggedIn: false
    readonly property alias backButton: back
    property Item downTarget: null
    signal backClicked()

    implicitHeight: MyThemApp.dp(44)

    BarTitle {
        anchors.left: back.right
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("settings")
        icon: "qrc:/assets/images/icons/gear.png"
    }

    Column {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.loggedIn
        Text {
            objectName: "settingsDate"
            anchors.right: parent.right
            text: bar.dateText
            color: "white"
            font.pixelSize: MyThemApp.smallTitle
        }
        Text {
            objectName: "settingsExpiry"
            anchors.right: parent.right
            text: qsTr("exper") + ": " + bar.expiryText
            color: "#555866"
            font.pixelSize: MyThemApp.smallTitle
        }
    }

    IconButton {
        id: back
        objectName: "settingsBackButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/images/icons/back-arrow.png"
        iconSize: MyThemApp.dp(22)
        // The picture points left; in a right-to-left layout back is to the right.
        transform: Scale {
            origin.x: back.width / 2
            xScale: bar.LayoutMirroring.enabled ? -1 : 1
        }
        onClicked: bar.backClicked()
        KeyNavigation.down: bar.downTarget
    }
}
