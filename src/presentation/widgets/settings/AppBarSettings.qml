import QtQuick
import Zentrova

// The settings screen's title bar: icon, title and gear; then, while an account is logged
// in, the date and time it was drawn at and the account's expiry; the back button at the
// far end, its chevron pointing outwards in either reading direction.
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
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("settings")
        icon: "qrc:/assets/images/icons/gear.png"
    }

    Column {
        anchors.right: back.left
        anchors.rightMargin: MyThemApp.dp(15)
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
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: bar.LayoutMirroring.enabled ? "qrc:/assets/images/icons/chevron-left.png"
                                          : "qrc:/assets/images/icons/chevron-right.png"
        iconSize: MyThemApp.dp(22)
        // The left chevron of a right-to-left layout is mirrored with it: both point outwards.
        transform: Scale {
            origin.x: back.width / 2
            xScale: bar.LayoutMirroring.enabled ? -1 : 1
        }
        onClicked: bar.backClicked()
        KeyNavigation.down: bar.downTarget
    }
}
