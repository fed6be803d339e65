import QtQuick
import QtQuick.Controls
import Zentrova

// The first screen of every start, and again after a log-out or an account switch.
FocusScope {
    id: page
    objectName: "splashScreen"
    property var argument

    SplashController {
        id: controller
        stackIndex: page.StackView.index
    }
    Component.onCompleted: controller.start()

    Rectangle {
        anchors.fill: parent
        color: Constants.kDecorBackground
    }
    Image {
        objectName: "splashImage"
        anchors.centerIn: parent
        // The picture is square: its place is known before it has loaded, so the first
        // frame already draws it where it stays.
        width: MyThemApp.dp(300)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: "qrc:/assets/images/splash.png"
        fillMode: Image.PreserveAspectFit
    }
}
