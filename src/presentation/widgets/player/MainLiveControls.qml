import QtQuick
import QtQuick.Controls
import Zentrova

// The controls over the live preview of the live TV and catch-up screens: one bottom bar
// with play/pause, volume, the live badge, subtitle and audio choice and the button that
// opens the full-window player. They hide 10 s after the last key, pointer move or wheel
// turn while the stream plays, and stay while the pointer rests on the bar; a tap on the
// picture toggles them; the mouse wheel sets the volume and shows them. A hidden bar still
// takes clicks: a click on one of its buttons acts at once.
FocusScope {
    id: root
    required property MpvPlayer player
    property var channel
    // The channel's stream id: a new one brings the controls back.
    property string channelId
    // What plays is the channel as it airs (false: a recording), as the live badge says.
    property bool airing: true
    property alias controller: ctl

    signal openFullScreen()

    PlayerOverlayController {
        id: ctl
        player: root.player
        kind: PlayerOverlayController.MainLive
        keyScope: root
        held: barHover.hovered || volumeGroup.sliding
        onPlayFocusRequested: playButton.forceActiveFocus()
    }

    // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        ctl.start()
        if (root.activeFocus)
            playButton.forceActiveFocus()
    })

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            const next = ctl.nextFocus(bar, root.Window.activeFocusItem, event.key)
            if (next) {
                next.forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            }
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

    // The tap layer: any tap toggles the controls.
    Rectangle {
        anchors.fill: parent
        color: ctl.shown ? Qt.rgba(0, 0, 0, 0.5) : "transparent"
        MouseArea {
            objectName: "mainLiveTapLayer"
            anchors.fill: parent
            onClicked: ctl.backgroundTap(1)
            onWheel: wheel => {
                // One notch (120) counts as a scroll of 20: the volume moves by 10.
                const down = wheel.pixelDelta.y !== 0 ? -wheel.pixelDelta.y : -wheel.angleDelta.y / 6
                ctl.wheelVolume(down)
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "mainLiveBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: MyThemApp.dp(46)
        opacity: ctl.shown ? 1 : 0
        color: Qt.rgba(0, 0, 0, 0.5)

        HoverHandler {
            id: barHover
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: MyThemApp.dp(6)
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(10)
            PlayerIconButton {
                id: playButton
                objectName: "mainLivePlayPause"
                anchors.verticalCenter: parent.verticalCenter
                iconName: root.player.playing ? "pause" : "play"
                iconSize: MyThemApp.dp(18)
                focus: true
                onClicked: ctl.togglePlaying()
            }
            VolumeGroup {
                id: volumeGroup
                anchors.verticalCenter: parent.verticalCenter
                width: MyThemApp.dp(150)
                controller: ctl
                namePrefix: "mainLive"
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: MyThemApp.dp(6)
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(2)
            LiveBadge {
                objectName: "mainLiveBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.airing
            }
            CardControlOptions {
                objectName: "mainLiveSubtitles"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "subtitles"
                badge: String(ctl.subtitleTracks.length)
                onPressed: subtitleDialog.open()
            }
            CardControlOptions {
                objectName: "mainLiveAudios"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "audio"
                badge: String(ctl.audioTracks.length)
                onPressed: audioDialog.open()
            }
            PlayerIconButton {
                objectName: "mainLiveFullScreen"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "fullscreen"
                iconSize: MyThemApp.dp(18)
                onClicked: root.openFullScreen()
            }
        }
    }

    BusyIndicator {
        objectName: "mainLiveBuffering"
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

    onChannelIdChanged: {
        ctl.reveal()
        if (root.activeFocus)
            playButton.forceActiveFocus()
    }
}
