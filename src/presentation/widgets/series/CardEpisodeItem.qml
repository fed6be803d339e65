import QtQuick
import QtQuick.Controls
import Zentrova

// One episode of the seasons screen: its picture (larger, with a red frame, while
// focused; a spinner while it loads; a dark box with a faint picture symbol when it cannot
// be shown), and beside it the title ("Episode" and the number when the panel gives none),
// up to three lines of plot, the length, and how much was watched.
FocusPressable {
    id: card
    required property int number
    required property string title
    required property string plot
    required property string image
    required property string duration
    required property bool hasInfo
    // Share watched, 0 to 1; below 0: no bar.
    required property real progress
    required property real screenWidth
    required property real screenHeight

    implicitHeight: Math.max(frame.height, details.implicitHeight)

    Rectangle {
        id: frame
        objectName: "episodePicture"
        // Anchored, so that a right-to-left layout puts it at the start too.
        anchors.left: parent.left
        width: card.screenWidth * (card.focused ? 0.22 : 0.21)
        height: card.screenHeight * (card.focused ? 0.30 : 0.28)
        radius: MyThemApp.dp(15)
        color: Qt.rgba(0x0B / 255, 0x0A / 255, 0x0F / 255, 0.7)
        border.width: card.focused ? MyThemApp.dp(2) : 0
        border.color: MyThemApp.red
        clip: true

        Image {
            id: picture
            anchors.fill: parent
            anchors.margins: parent.border.width
            source: card.image
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: card.screenWidth * 0.22
            sourceSize.height: card.screenHeight * 0.30
            visible: status === Image.Ready
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: MyThemApp.dp(30)
            height: MyThemApp.dp(30)
            running: picture.status === Image.Loading
            visible: running
        }
        TintedIcon {
            anchors.centerIn: parent
            width: MyThemApp.dp(30)
            height: MyThemApp.dp(30)
            visible: picture.status !== Image.Ready && picture.status !== Image.Loading
            source: "qrc:/assets/images/icons/desktop.png"
            color: Qt.rgba(1, 1, 1, 0.2)
        }
    }
    Column {
        id: details
        anchors.left: frame.right
        anchors.right: parent.right
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.verticalCenter: frame.verticalCenter
        spacing: MyThemApp.dp(5)

        Text {
            objectName: "episodeTitle"
            width: parent.width
            text: card.title !== "" ? card.title
                                    : qsTr("Episode") + " " + Number(card.number).toLocaleString(Qt.locale(AppLanguage.language), "f", 0)
            color: "white"
            font.pixelSize: MyThemApp.dp(card.focused ? 18 : 17)
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: card.plot
            color: MyThemApp.grey
            font.pixelSize: MyThemApp.dp(13)
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Row {
            // Anchored to the start, so that a right-to-left layout puts it at the right.
            anchors.left: parent.left
            visible: card.hasInfo
            spacing: MyThemApp.dp(5)
            topPadding: MyThemApp.dp(5)
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: MyThemApp.dp(17)
                height: MyThemApp.dp(17)
                source: "qrc:/assets/images/icons/circle.png"
                color: MyThemApp.grey
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: card.duration
                color: MyThemApp.grey
                font.pixelSize: MyThemApp.dp(13)
            }
        }
        Item {
            width: parent.width
            height: MyThemApp.dp(16)
            visible: card.progress >= 0
            Rectangle {
                objectName: "episodeProgress"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.rightMargin: MyThemApp.dp(10)
                anchors.bottom: parent.bottom
                height: MyThemApp.dp(6)
                radius: MyThemApp.dp(10)
                color: Qt.rgba(1, 1, 1, 0.3)
                Rectangle {
                    objectName: "episodeProgressFill"
                    width: parent.width * Math.max(0, Math.min(1, card.progress))
                    height: parent.height
                    radius: parent.radius
                    color: MyThemApp.red
                }
            }
        }
    }
}
