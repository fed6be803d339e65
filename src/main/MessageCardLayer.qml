import QtQuick
import Zentrova

// The floating message card (success or failure). A newer card replaces the one shown;
// each closes itself after 4 seconds. It sits at the bottom, centred, unless the page shown
// asks for another place so that the card covers none of its buttons: a page may set
// `messageCardCenterX` (the card's centre) and `messageCardBottom` (its distance from the
// bottom edge).
Item {
    id: layer
    objectName: "messageCardLayer"
    property var page: null // any page; it may set the two properties above
    readonly property real centerX: page && page.messageCardCenterX !== undefined && page.messageCardCenterX >= 0
                                    ? page.messageCardCenterX : width / 2
    readonly property real bottomInset: page && page.messageCardBottom !== undefined ? page.messageCardBottom : 0

    property int kind: Toast.Failure
    property string title
    property string message
    readonly property bool shown: card.visible

    Connections {
        target: Toast
        function onMessageCardRequested(kind, title, message) {
            layer.kind = kind
            layer.title = title
            layer.message = message
            card.visible = true
            hideTimer.restart()
        }
    }

    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: card.visible = false
    }

    Rectangle {
        id: card
        objectName: "messageCard"
        visible: false
        // Positions do not follow the layout's mirroring: a page gives its centre as laid out.
        x: layer.centerX - width / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: MyThemApp.dp(30) + layer.bottomInset
        width: Math.min(2 * Math.min(layer.centerX, layer.width - layer.centerX) - MyThemApp.dp(40), MyThemApp.dp(460))
        height: column.implicitHeight + MyThemApp.dp(32)
        radius: MyThemApp.dp(18)
        color: layer.kind === Toast.Success ? "#2D6A4F" : "#E20606"
        border.color: layer.kind === Toast.Success ? "#1B4332" : "#C72C41"
        border.width: MyThemApp.dp(2)

        Column {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: MyThemApp.dp(20)
            spacing: MyThemApp.dp(6)
            Text {
                objectName: "messageCardTitle"
                width: parent.width
                text: layer.title
                color: "white"
                font.pixelSize: MyThemApp.dp(18)
                font.bold: true
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "messageCardMessage"
                width: parent.width
                text: layer.message
                color: "white"
                font.pixelSize: MyThemApp.dp(14)
                wrapMode: Text.Wrap
            }
        }
    }
}
