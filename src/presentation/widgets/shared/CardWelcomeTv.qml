import QtQuick
import QtQuick.Layouts
import Zentrova

// The large image card of the home and device-choice screens, with the download bar below
// it when the owner gives a download action.
FocusScope {
    id: card
    required property url icon
    required property string title
    property var count: undefined // a whole number, or undefined
    property bool autofocus: false
    property bool hasDownload: false
    property bool anyDownloadBusy: false
    property bool ownDownloadBusy: false
    // Items received so far while this card's list downloads.
    property int received: 0
    property url backgroundImage
    readonly property bool hasBackground: String(backgroundImage) !== ""
    readonly property alias cardItem: face
    readonly property alias downloadBar: bar

    signal clicked()
    signal downloadClicked()

    Component.onCompleted: if (autofocus) face.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FocusPressable {
            id: face
            objectName: card.objectName + "Face"
            Layout.fillWidth: true
            Layout.fillHeight: true
            hoverRadius: MyThemApp.dp(15)
            focus: true
            onClicked: card.clicked()
            KeyNavigation.down: card.hasDownload ? bar : null

            // Outer panel: square bottom corners so that it joins the download bar.
            Rectangle {
                anchors.fill: parent
                radius: MyThemApp.dp(15)
                color: MyThemApp.panel
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: card.hasDownload ? parent.radius : 0
                    color: parent.color
                }
            }
            Rectangle {
                id: inner
                anchors.fill: parent
                anchors.margins: MyThemApp.dp(6)
                radius: MyThemApp.dp(12)
                color: Qt.rgba(0x1E / 255, 0x1A / 255, 0x25 / 255, 0.5)
                clip: true
                // Decoded at the size it is drawn, not at the picture's own 960 x 1080: the
                // decoded picture and its texture stay in memory as long as the card shows.
                // No source before the layout gives a size, or it is decoded whole first.
                Image {
                    anchors.fill: parent
                    visible: card.hasBackground
                    source: width > 0 && height > 0 ? card.backgroundImage : ""
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
            }
            Column {
                anchors.fill: inner
                TintedIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.5
                    height: parent.height * 2 / 3 * 0.7
                    y: parent.height * 2 / 3 * 0.15
                    source: card.icon
                    color: card.hasBackground ? "black" : "white"
                }
                Item {
                    width: parent.width
                    height: parent.height * 2 / 3 * 0.15
                }
                Text {
                    width: parent.width
                    height: parent.height / 3
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: card.title
                    color: card.hasBackground ? "black" : "white"
                    font.pixelSize: MyThemApp.dp(22)
                    font.bold: true
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                objectName: card.objectName + "FocusTint"
                anchors.fill: parent
                radius: MyThemApp.dp(15)
                visible: face.focused
                color: Constants.focusColor
                border.color: MyThemApp.focus
                border.width: MyThemApp.dp(2)
            }
        }

        CardDownloadButton {
            id: bar
            objectName: card.objectName + "DownloadBar"
            visible: card.hasDownload
            Layout.fillWidth: true
            Layout.preferredHeight: card.hasDownload ? MyThemApp.dp(44) : 0
            title: card.title
            count: card.count
            ownBusy: card.ownDownloadBusy
            anyBusy: card.anyDownloadBusy
            received: card.ownDownloadBusy ? card.received : 0
            onClicked: card.downloadClicked()
            KeyNavigation.up: face
        }
    }
}
