import QtQuick
import QtQuick.Controls
import "PressKeys.js" as PressKeys
import Zentrova

// The live page's side panel: every channel of the list, the playing one highlighted.
// Choosing one reports its position.
FocusScope {
    id: root
    property var model
    property int currentIndex: 0
    signal closeRequested()
    signal channelChosen(int index)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(10)
        color: "#0B0A0F"
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: MyThemApp.dp(15)
        anchors.leftMargin: MyThemApp.dp(12)
        anchors.rightMargin: MyThemApp.dp(8)
        height: MyThemApp.dp(44)
        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(10)
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/assets/images/live-stream.png"
                sourceSize.width: MyThemApp.dp(60)
                sourceSize.height: MyThemApp.dp(48)
                width: MyThemApp.dp(30)
                height: MyThemApp.dp(24)
                fillMode: Image.PreserveAspectFit
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: MyThemApp.dp(4)
                Text {
                    text: qsTr("channels")
                    color: "white"
                    font.pixelSize: MyThemApp.dp(18)
                    font.bold: true
                }
                Rectangle {
                    width: MyThemApp.dp(24)
                    height: MyThemApp.dp(3)
                    radius: MyThemApp.dp(1.5)
                    color: "#E20606"
                }
            }
        }
        PlayerIconButton {
            id: closeButton
            objectName: "channelPanelClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconName: "close"
            iconSize: MyThemApp.dp(18)
            KeyNavigation.down: list
            onClicked: root.closeRequested()
        }
    }

    ListView {
        id: list
        objectName: "channelPanelList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: MyThemApp.dp(10)
        anchors.bottomMargin: MyThemApp.dp(10)
        anchors.leftMargin: MyThemApp.dp(8)
        anchors.rightMargin: MyThemApp.dp(8)
        topMargin: MyThemApp.dp(10)
        bottomMargin: MyThemApp.dp(10)
        clip: true
        focus: true
        keyNavigationEnabled: true
        highlightMoveDuration: 120
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        KeyNavigation.up: closeButton

        delegate: ItemDelegate {
            id: card
            required property int index
            required property string name
            required property string stream_icon
            objectName: "channelCard_" + index
            width: ListView.view.width
            height: MyThemApp.dp(56)
            focusPolicy: Qt.StrongFocus
            readonly property bool playing: index === root.currentIndex
            onClicked: root.channelChosen(index)
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            Keys.onPressed: event => {
                if (PressKeys.isPress(event.key)) {
                    if (!event.isAutoRepeat)
                        root.channelChosen(card.index)
                    event.accepted = true
                }
            }
            background: Rectangle {
                radius: MyThemApp.dp(8)
                color: card.activeFocus ? Qt.rgba(0x86 / 255, 0x67 / 255, 0xE9 / 255, 0.35)
                                        : (card.playing ? Qt.rgba(0xE2 / 255, 0x06 / 255, 0x06 / 255, 0.25)
                                                        : (card.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"))
                border.width: card.activeFocus ? 2 : (card.playing ? 1 : 0)
                border.color: card.activeFocus ? "#8667E9" : "#E20606"
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: MyThemApp.dp(1)
                    color: "#1E1A25"
                }
            }
            contentItem: Row {
                spacing: MyThemApp.dp(12)
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: MyThemApp.dp(44)
                    height: MyThemApp.dp(34)
                    radius: MyThemApp.dp(4)
                    color: "#1E1A25"
                    clip: true
                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        source: card.stream_icon
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        sourceSize.width: MyThemApp.dp(88)
                        sourceSize.height: MyThemApp.dp(68)
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: card.width - 80
                    text: card.name !== "" ? card.name : qsTr("channel") + " " + card.index
                    color: card.playing ? "#FFFFFF" : Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: MyThemApp.dp(15)
                    font.bold: card.playing || card.activeFocus
                    elide: Text.ElideRight
                }
            }
        }
    }

    // The panel opens on the playing channel.
    function focusCurrent() {
        list.currentIndex = root.currentIndex
        list.positionViewAtIndex(root.currentIndex, ListView.Center)
        list.forceActiveFocus()
        if (list.currentItem)
            list.currentItem.forceActiveFocus()
    }
}
