import QtQuick
import Zentrova

// The first screen of every start, and again after a log-out or an account switch.
FocusScope {
    id: page
    objectName: "splashScreen"
    property var argument

    SplashController {
        id: controller
    }
    Component.onCompleted: controller.start()

    Rectangle {
        anchors.fill: parent
        color: Constants.kDecorBackground
    }
    Image {
        objectName: "splashImage"
        anchors.centerIn: parent
        width: MyThemApp.dp(300)
        height: width * (implicitHeight > 0 ? implicitHeight / Math.max(1, implicitWidth) : 1)
        source: "qrc:/assets/images/splash.png"
        fillMode: Image.PreserveAspectFit
    }
}
