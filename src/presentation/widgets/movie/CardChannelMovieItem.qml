import QtQuick
import QtQuick.Controls
import Zentrova

// A poster tile of the movies, series and favourites grids: the poster over the top of a
// dark rounded tile, cropped to fill, and under it the title on one line. A spinner turns
// while the poster loads; a missing or broken poster leaves the tile plain. Tinted purple
// while focused; Enter, the remote's OK or a click emit `clicked`.
FocusPressable {
    id: tile
    required property string title
    property string posterAddress

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(10)
        color: "#16161F"
    }
    Item {
        id: frame
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: caption.top
        anchors.margins: MyThemApp.dp(10)
        clip: true

        Image {
            id: poster
            objectName: "posterImage"
            anchors.fill: parent
            source: tile.posterAddress
            // Decoded at the tile's size, not the picture's: a huge poster costs no more.
            sourceSize.width: frame.width
            sourceSize.height: frame.height
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: MyThemApp.dp(30)
            height: MyThemApp.dp(30)
            running: poster.status === Image.Loading
            visible: running
        }
    }
    Text {
        id: caption
        objectName: "posterTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: MyThemApp.dp(10)
        text: tile.title
        color: "white"
        font.pixelSize: MyThemApp.dp(12)
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignLeft
    }
    Rectangle {
        objectName: "posterFocus"
        anchors.fill: parent
        radius: MyThemApp.dp(10)
        visible: tile.focused
        color: Qt.rgba(0x86 / 255, 0x67 / 255, 0xE9 / 255, 0.4)
    }
}
