import QtQuick
import Zentrova

// The accounts screen's title bar: the back button at the start, as on every screen, then
// icon, title and a people icon. The arrow points against the reading direction.
Item {
    id: bar
    readonly property alias backButton: back
    // Where the down arrow leads from the back button.
    property Item downTarget: null
    signal backClicked()

    implicitHeight: MyThemApp.dp(44)

    BarTitle {
        anchors.left: back.right
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("users")
        icon: "qrc:/assets/images/icons/people.png"
    }

    IconButton {
        id: back
        objectName: "usersBackButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/images/icons/back-arrow.png"
        iconSize: MyThemApp.dp(22)
        // The picture points left; in a right-to-left layout back is to the right.
        readonly property bool pointsRight: bar.LayoutMirroring.enabled
        transform: Scale {
            origin.x: back.width / 2
            xScale: back.pointsRight ? -1 : 1
        }
        onClicked: bar.backClicked()
        KeyNavigation.down: bar.downTarget
    }
}
