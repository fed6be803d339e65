import QtQuick
import QtQuick.Controls
import Zentrova

// The controls over the full-window live picture: back and channel name, a big play/pause,
// volume, aspect ratio, subtitle and audio choice, favourite, channel list and full screen.
// They hide 5 s after they were last shown while the stream plays.
FocusScope {
    id: root
    required property MpvPlayer player
    property var channel
    // The channel's stream id: a new one brings the controls back.
    property string channelId
    property string title: "..."
    property string ratioLabel: "16:9"
    property bool fullScreen: false
    property alias controller: ctl

    signal closeRequested()
    signal channelListToggled()
    signal aspectRatioToggled()
    signal fullScreenChangeRequested(bool full)

    PlayerOverlayController {
        id: ctl
        player: root.player
        kind: PlayerOverlayController.Live
        keyScope: root
        held: topHover.hovered || bottomHover.hovered || volumeGroup.sliding
        onPlayFocusRequested: playButton.forceActiveFocus()
    }
    LiveFavouriteMark {
        id: favourite
        channel: root.channel
    }

    // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        ctl.start()
        playButton.forceActiveFocus()
    })

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right || event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            const next = ctl.nextFocus(layer, root.Window.activeFocusItem, event.key)
            if (next)
                next.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }

    // Qt Quick repeats hover events at every frame while the pointer rests over a moving
    // picture: only a real move counts.
    HoverHandler {
        property point last: Qt.point(-1, -1)
        onPointChanged: {
            const p = point.position
            if (hovered && (p.x !== last.x || p.y !== last.y)) {
                last = p
                ctl.showControls()
            }
        }
    }
    WheelHandler {
        objectName: "liveWheel"
        target: null
        // One notch (120) counts as a scroll of 20: the volume moves by 10.
        onWheel: event => ctl.wheelVolume(event.pixelDelta.y !== 0 ? -event.pixelDelta.y : -event.angleDelta.y / 6)
    }

    // While hidden, a tap anywhere shows the controls.
    Row {
        anchors.fill: parent
        visible: !ctl.shown
        Repeater {
            model: 3
            MouseArea {
                required property int index
                objectName: "liveTapZone" + index
                width: root.width / 3
                height: root.height
                onClicked: ctl.backgroundTap(index)
            }
        }
    }

    Rectangle {
        id: layer
        objectName: "liveControlsLayer"
        anchors.fill: parent
        visible: ctl.shown
        color: Qt.rgba(0, 0, 0, 0.5)

        // Taps on the empty parts do nothing.
        MouseArea {
            anchors.fill: parent
            onClicked: ctl.controlsTap()
        }

        Rectangle {
            id: topBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: MyThemApp.dp(10)
            height: MyThemApp.dp(50)
            color: Qt.rgba(0, 0, 0, 0.5)
            HoverHandler {
                id: topHover
            }
            Row {
                anchors.fill: parent
                anchors.leftMargin: MyThemApp.dp(8)
                spacing: MyThemApp.dp(8)
                PlayerIconButton {
                    id: backButton
                    objectName: "liveBack"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron-left"
                    iconMirrored: typeof QueryApp !== "undefined" && QueryApp.isArabic
                    iconSize: MyThemApp.dp(18)
                    onClicked: root.closeRequested()
                }
                Text {
                    objectName: "liveTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: topBar.width - backButton.width - 40
                    text: root.title
                    color: "white"
                    font.pixelSize: MyThemApp.dp(16)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }

        CircleButton {
            id: playButton
            objectName: "livePlayPause"
            anchors.centerIn: parent
            iconName: root.player.playing ? "pause" : "play"
            iconSize: MyThemApp.dp(45)
            inner: 10
            focus: true
            onClicked: ctl.togglePlaying()
        }

        Rectangle {
            id: bottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            HoverHandler {
                id: bottomHover
            }
            height: MyThemApp.dp(52)
            color: Qt.rgba(0, 0, 0, 0.5)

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
                    onClicked: ctl.togglePlaying()
                }
                VolumeGroup {
                    id: volumeGroup
                    anchors.verticalCenter: parent.verticalCenter
                    controller: ctl
                    namePrefix: "live"
                }
                AspectButton {
                    objectName: "liveAspect"
                    anchors.verticalCenter: parent.verticalCenter
                    label: root.ratioLabel
                    onClicked: root.aspectRatioToggled()
                }
            }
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
                    badge: String(ctl.subtitleTracks.length)
                    onPressed: subtitleDialog.open()
                }
                CardControlOptions {
                    objectName: "liveAudios"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "audio"
                    badge: String(ctl.audioTracks.length)
                    onPressed: audioDialog.open()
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
        }
    }

    BusyIndicator {
        objectName: "liveBuffering"
        anchors.centerIn: parent
        running: root.player.buffering
        visible: running
    }

    DialogSubtitle {
        id: subtitleDialog
        labels: ctl.subtitleLabels
        onChosen: index => ctl.selectSubtitle(index)
    }
    DialogAudio {
        id: audioDialog
        labels: ctl.audioLabels
        onChosen: index => ctl.selectAudio(index)
    }

    // Another channel came on: show the controls (the hide delay is not restarted) and
    // put the focus back on play/pause.
    onChannelIdChanged: {
        ctl.reveal()
        if (root.activeFocus)
            playButton.forceActiveFocus()
    }
}
