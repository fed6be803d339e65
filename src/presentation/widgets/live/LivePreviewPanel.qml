import QtQuick
import Zentrova

// The preview of the chosen channel (live TV and catch-up): the picture with its controls
// on top, the channel's name with its favourite button under it, and below them what the
// screen adds (the default content: the guide, or the recorded programmes). Past the start
// of the controls the focus goes back to `channelList`; Up from the controls goes to
// `upTarget`, Down to the favourite button.
//
// With `expanded`, the picture fills `expandInto` (a recorded programme over the whole
// screen); the keys then stay with the controls.
FocusScope {
    id: panel
    required property MpvPlayer player
    // The screen's controller: the current channel, its stream id and name.
    required property var controller
    property Item channelList: null
    property Item upTarget: null
    property bool airing: true
    property Item expandInto: null
    property real pictureHeight: height / 2
    property bool expanded: false
    default property alias content: below.data
    readonly property alias controls: controls
    readonly property alias favouriteButton: favouriteButton
    readonly property alias video: video

    signal openFullScreen()
    // Down on the favourite button; the screen accepts the event when it moves the focus.
    signal favouriteDownPressed(var event)

    Keys.onPressed: event => {
        const back = panel.LayoutMirroring.enabled ? Qt.Key_Right : Qt.Key_Left
        if (event.key === back && !panel.expanded && panel.channelList) {
            panel.channelList.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }

    // Where the picture sits while it does not fill the window.
    Item {
        id: screenSlot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: MyThemApp.dp(10)
        height: panel.pictureHeight
    }

    Rectangle {
        id: screen
        objectName: "previewScreen"
        parent: panel.expanded && panel.expandInto ? panel.expandInto : panel
        z: panel.expanded ? 10 : 0
        x: panel.expanded ? 0 : screenSlot.x
        y: panel.expanded ? 0 : screenSlot.y
        width: panel.expanded ? parent.width : screenSlot.width
        height: panel.expanded ? parent.height : screenSlot.height
        color: "black"

        // The picture's place at 16:9; the full-window page may borrow the picture itself.
        Item {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height * 16 / 9)
            height: width * 9 / 16

            VideoOutput {
                id: video
                objectName: "previewVideo"
                anchors.fill: parent
                player: panel.player
                activeFocusOnTab: false
            }
        }
        StreamStatus {
            player: panel.player
        }
        MainLiveControls {
            id: controls
            objectName: "previewControls"
            anchors.fill: parent
            player: panel.player
            channel: panel.controller.currentChannel
            channelId: panel.controller.currentStreamId
            airing: panel.airing
            onOpenFullScreen: panel.openFullScreen()
            Keys.onDownPressed: if (!panel.expanded) favouriteButton.forceActiveFocus(Qt.TabFocusReason)
            Keys.onUpPressed: if (!panel.expanded && panel.upTarget) panel.upTarget.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    Item {
        id: nameRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: screenSlot.bottom
        height: MyThemApp.dp(44)

        Text {
            objectName: "previewName"
            anchors.left: parent.left
            anchors.right: favouriteButton.left
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignLeft
            text: panel.controller.currentName
            color: "white"
            font.pixelSize: MyThemApp.dp(16)
            font.bold: true
            elide: Text.ElideRight
        }
        LiveFavouriteMark {
            id: favouriteMark
            channel: panel.controller.currentChannel
        }
        FavouriteButton {
            id: favouriteButton
            objectName: "favouriteButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            favourite: favouriteMark.favourite
            onClicked: favouriteMark.toggle()
            KeyNavigation.up: controls
            Keys.onDownPressed: event => {
                event.accepted = false
                panel.favouriteDownPressed(event)
            }
        }
    }

    Item {
        id: below
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: nameRow.bottom
        anchors.bottom: parent.bottom
    }
}
