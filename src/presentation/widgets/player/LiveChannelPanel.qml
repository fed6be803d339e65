import QtQuick
import QtQuick.Controls
import "PressKeys.js" as PressKeys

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
        radius: 10
        color: "#0B0A0F"
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 15
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        height: 44
        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/assets/images/live-stream.png"
                sourceSize.width: 60
                sourceSize.height: 48
                width: 30
                height: 24
                fillMode: Image.PreserveAspectFit
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    text: qsTr("channels")
                    color: "white"
                    font.pixelSize: 18
                    font.bold: true
                }
                Rectangle {
                    width: 24
                    height: 3
                    radius: 1.5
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
            iconSize: 18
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
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        topMargin: 10
        bottomMargin: 10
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
            required property string streamIcon
            objectName: "channelCard_" + index
            width: ListView.view.width
            height: 56
            focusPolicy: Qt.StrongFocus
            readonly property bool playing: index === root.currentIndex
            onClicked: root.channelChosen(index)
            Keys.onPressed: event => {
                if (PressKeys.isPress(event.key)) {
                    if (!event.isAutoRepeat)
                        root.channelChosen(card.index)
                    event.accepted = true
                }
            }
            background: Rectangle {
                radius: 8
                color: card.activeFocus ? Qt.rgba(0x86 / 255, 0x67 / 255, 0xE9 / 255, 0.35)
                                        : (card.playing ? Qt.rgba(0xE2 / 255, 0x06 / 255, 0x06 / 255, 0.25)
                                                        : (card.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"))
                border.width: card.activeFocus ? 2 : (card.playing ? 1 : 0)
                border.color: card.activeFocus ? "#8667E9" : "#E20606"
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: "#1E1A25"
                }
            }
            contentItem: Row {
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 34
                    radius: 4
                    color: "#1E1A25"
                    clip: true
                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        source: card.streamIcon
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        sourceSize.width: 88
                        sourceSize.height: 68
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: card.width - 80
                    text: card.name !== "" ? card.name : qsTr("channel") + " " + card.index
                    color: card.playing ? "#FFFFFF" : Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 15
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
