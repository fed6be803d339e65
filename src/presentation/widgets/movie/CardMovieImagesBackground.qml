import QtQuick
import Zentrova

// The full-screen slideshow behind a details screen: the pictures in turn, five seconds
// each, cropped to fill, changing with a three-second ease-in cross-fade, under a gradient
// of the background colour (whole at the bottom, half at the top). Empty addresses and
// pictures that cannot be loaded show nothing. A new list starts again at 0 when the index
// is beyond it.
Item {
    id: slideshow
    property var pictures: []
    property int index: 0
    readonly property bool isNotEmpty: pictures.length > 0
    readonly property int sizeList: pictures.length
    readonly property string current: isNotEmpty ? pictures[Math.min(index, sizeList - 1)] : ""

    onPicturesChanged: if (index >= sizeList) index = 0

    Timer {
        objectName: "slideTimer"
        interval: 5000
        repeat: true
        running: slideshow.visible && slideshow.sizeList > 1
        onTriggered: slideshow.index = (slideshow.index + 1) % slideshow.sizeList
    }

    // Two layers: the one on top fades in over the other on every change.
    Image {
        id: under
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: width
        sourceSize.height: height
    }
    Image {
        id: over
        objectName: "slidePicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: width
        sourceSize.height: height
        source: slideshow.current
        onSourceChanged: opacity = 0
        onStatusChanged: if (status === Image.Ready) fadeIn.restart()
        NumberAnimation on opacity {
            id: fadeIn
            running: false
            from: 0
            to: 1
            duration: 3000
            easing.type: Easing.InQuad
            onFinished: under.source = over.source
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0x0B / 255, 0x0A / 255, 0x0F / 255, 0.5) }
            GradientStop { position: 1; color: MyThemApp.background }
        }
    }
}
