import QtQuick
import Zentrova

// The catch-up screen's title bar: the back button (its arrow pointing back in either
// reading direction), the title, and at the far end the refresh button. Left and Right move
// along the bar (mirrored right to left); Down goes to `downTarget`.
FocusScope {
    id: bar
    property Item downTarget: null
    readonly property alias backButton: back
    readonly property alias refreshButton: refresh
    signal refreshClicked()

    implicitHeight: MyThemApp.titleBarHeight

    IconButton {
        id: back
        objectName: "catchupBack"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/images/icons/back-arrow.png"
        iconSize: MyThemApp.dp(20)
        focus: true
        // The picture points left; in a right-to-left layout back is to the right.
        transform: Scale {
            origin.x: back.width / 2
            xScale: bar.LayoutMirroring.enabled ? -1 : 1
        }
        onClicked: AppRouter.pop()
        KeyNavigation.right: refresh
        KeyNavigation.down: bar.downTarget
    }
    Text {
        anchors.left: back.right
        anchors.leftMargin: MyThemApp.dp(12)
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("catchup")
        color: "white"
        font.pixelSize: MyThemApp.screenTitle
        font.bold: true
    }
    IconButton {
        id: refresh
        objectName: "catchupRefresh"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/images/icons/refresh.png"
        iconSize: MyThemApp.dp(20)
        tooltip: qsTr("refresh")
        onClicked: bar.refreshClicked()
        KeyNavigation.left: back
        KeyNavigation.down: bar.downTarget
    }
}
