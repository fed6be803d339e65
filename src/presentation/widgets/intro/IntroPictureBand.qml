import QtQuick
import Qt5Compat.GraphicalEffects
import Zentrova

// The picture of devices over a soft pink, purple and blue glow.
Item {
    id: band
    // The glow is a band of this height behind the middle of the picture.
    property real glowHeight: height / 3

    Item {
        id: glow
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: band.glowHeight
        RectangularGlow {
            anchors.fill: parent
            glowRadius: MyThemApp.dp(70)
            spread: 0.2
            cornerRadius: glowRadius
            color: Qt.rgba(1, 0.41, 0.71, 0.1)
        }
        RectangularGlow {
            anchors.fill: parent
            glowRadius: MyThemApp.dp(70)
            spread: 0.2
            cornerRadius: glowRadius
            color: Qt.rgba(0.53, 0.40, 0.91, 0.1)
        }
        RectangularGlow {
            anchors.fill: parent
            glowRadius: MyThemApp.dp(50)
            spread: 0.2
            cornerRadius: glowRadius
            color: Qt.rgba(0.13, 0.59, 0.95, 0.1)
        }
    }
    Image {
        anchors.fill: parent
        source: "qrc:/assets/images/devices.png"
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }
}
