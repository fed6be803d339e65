import QtQuick
import QtQuick.Controls
import Zentrova

// The controls over the full-window live picture: back and channel name, a big play/pause,
// volume, aspect ratio, subtitle and audio choice, favourite, channel list and full screen.
// They hide 5 s after they were last shown while the stream plays.
PlayerOverlayFrame {
    id: root
    property var channel
    // The channel's stream id: a new one brings the controls back.
    property string channelId
    property string ratioLabel: "16:9"
    property bool fullScreen: false

    signal channelListToggled()
    signal aspectRatioToggled()
    signal fullScreenChangeRequested(bool full)

    kind: PlayerOverlayController.Live
    namePrefix: "live"
    title: "..."
    backIcon: "chevron-left"
    bottomBarHeight: MyThemApp.dp(52)
    mainControl: playButton
    sliding: volumeGroup.sliding

    LiveFavouriteMark {
        id: favourite
        channel: root.channel
    }

    CircleButton {
        id: playButton
        objectName: "livePlayPause"
        anchors.centerIn: parent
        iconName: root.player.playing ? "pause" : "play"
        iconSize: MyThemApp.dp(45)
        inner: 10
        focus: true
        onClicked: root.controller.togglePlaying()
    }

    bottomContent: [
        Row {
            id: leftGroup
            anchors.left: parent.left
            anchors.leftMargin: MyThemApp.dp(10)
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(10)
            PlayerIconButton {
                objectName: "liveSmallPlayPause"
                anchors.verticalCenter: parent.verticalCenter
                iconName: root.player.playing ? "pause" : "play"
                iconSize: MyThemApp.dp(20)
                padding_: 8
                onClicked: root.controller.togglePlaying()
            }
            VolumeGroup {
                id: volumeGroup
                anchors.verticalCenter: parent.verticalCenter
                controller: root.controller
                namePrefix: "live"
            }
            AspectButton {
                objectName: "liveAspect"
                anchors.verticalCenter: parent.verticalCenter
                label: root.ratioLabel
                onClicked: root.aspectRatioToggled()
            }
        },
        Row {
            anchors.right: parent.right
            anchors.rightMargin: MyThemApp.dp(6)
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(2)
            LiveBadge {
                anchors.verticalCenter: parent.verticalCenter
            }
            Item { width: 10; height: 1 }
            CardControlOptions {
                objectName: "liveSubtitles"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "subtitles"
                badge: String(root.controller.subtitleTracks.length)
                onPressed: root.chooseSubtitle()
            }
            CardControlOptions {
                objectName: "liveAudios"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "audio"
                badge: String(root.controller.audioTracks.length)
                onPressed: root.chooseAudio()
            }
            PlayerIconButton {
                objectName: "liveFavourite"
                anchors.verticalCenter: parent.verticalCenter
                iconName: favourite.favourite ? "heart" : "heart-outline"
                iconSize: MyThemApp.dp(18)
                onClicked: favourite.toggle()
            }
            PlayerIconButton {
                objectName: "liveChannelList"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "list"
                iconSize: MyThemApp.dp(18)
                tip: qsTr("channel")
                onClicked: root.channelListToggled()
            }
            PlayerIconButton {
                objectName: "liveFullScreen"
                anchors.verticalCenter: parent.verticalCenter
                iconName: root.fullScreen ? "fullscreen-exit" : "fullscreen"
                iconSize: MyThemApp.dp(18)
                onClicked: root.fullScreenChangeRequested(!root.fullScreen)
            }
        }
    ]

    // Another channel came on: show the controls (the hide delay is not restarted) and
    // put the focus back on play/pause.
    onChannelIdChanged: {
        root.controller.reveal()
        if (root.activeFocus)
            playButton.forceActiveFocus()
    }
}
