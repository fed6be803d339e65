import QtQuick
import Qt5Compat.GraphicalEffects
import Zentrova

// An image asset drawn in one colour (the icons are white shapes on transparency).
Item {
    id: icon
    property url source
    property color color: "white"
    implicitWidth: MyThemApp.dp(24)
    implicitHeight: MyThemApp.dp(24)

    Image {
        id: image
        anchors.fill: parent
        source: icon.source
        sourceSize.width: Math.max(1, icon.width) * 2
        sourceSize.height: Math.max(1, icon.height) * 2
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: false
    }
    ColorOverlay {
        anchors.fill: image
        source: image
        color: icon.color
    }
}
