import QtQuick
import Zentrova

// The introduction's title bar: the app icon and name in the middle, the cross that leads
// to the login at the end.
Rectangle {
    id: bar
    // The big-screen cross wears the focus colour; the mobile one is grey.
    property bool bigScreen: false
    readonly property alias closeButton: cross
    // Where the arrows lead from the cross.
    property Item downTarget: null
    property Item leftTarget: downTarget
    signal closeClicked()

    implicitHeight: MyThemApp.titleBarHeight
    color: "#0B0A0F"

    Row {
        anchors.centerIn: parent
        spacing: MyThemApp.dp(10)
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(32)
            height: MyThemApp.dp(32)
            source: "qrc:/assets/images/icon.png"
            sourceSize.width: MyThemApp.dp(64)
            sourceSize.height: MyThemApp.dp(64)
            fillMode: Image.PreserveAspectFit
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Constants.kAppName
            color: "white"
            font.pixelSize: MyThemApp.dp(18)
        }
    }

    IconButton {
        id: cross
        objectName: "introCloseButton"
        anchors.right: parent.right
        anchors.rightMargin: MyThemApp.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/images/icons/close.png"
        iconSize: MyThemApp.dp(22)
        color: focused ? "white" : (bar.bigScreen ? MyThemApp.focus : MyThemApp.grey)
        onClicked: bar.closeClicked()
        KeyNavigation.down: bar.downTarget
        KeyNavigation.left: bar.leftTarget
    }
}
