import QtQuick
import QtQuick.Controls
import Zentrova

// The controls over a movie or an episode: back (which stores the resume position), the
// title, 10-second skips around a big play/pause, Previous and Next for episodes, restart,
// volume, aspect ratio, the seek bar with the position, subtitle and audio choice and full
// screen. They hide 5 s after they were last shown while the item plays.
FocusScope {
    id: root
    required property MpvPlayer player
    // The page's controller: skips, resume position, title.
    required property var page
    property bool episodes: false
    property string title: "NULL"
    property string itemId
    property string ratioLabel: "16:9"
    property bool fullScreen: false
    property bool hasPrevious: false
    property bool hasNext: false
    property alias controller: ctl

    signal closeRequested()
    signal aspectRatioToggled()
    signal fullScreenChangeRequested(bool full)
    signal previousRequested()
    signal nextRequested()

    readonly property string namePrefix: episodes ? "serie" : "movie"

    PlayerOverlayController {
        id: ctl
        player: root.player
        kind: root.episodes ? PlayerOverlayController.Serie : PlayerOverlayController.Movie
        keyScope: root
        held: topHover.hovered || bottomHover.hovered || volumeGroup.sliding
        onPlayFocusRequested: playButton.forceActiveFocus()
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
        objectName: root.namePrefix + "Wheel"
        target: null
        // One notch (120) counts as a scroll of 20: the volume moves by 10.
        onWheel: event => ctl.wheelVolume(event.pixelDelta.y !== 0 ? -event.pixelDelta.y : -event.angleDelta.y / 6)
    }

    Row {
        anchors.fill: parent
        visible: !ctl.shown
        Repeater {
            model: 3
            MouseArea {
                required property int index
                objectName: root.namePrefix + "TapZone" + index
                width: root.width / 3
                height: root.height
                onClicked: ctl.backgroundTap(index)
            }
        }
    }

    Rectangle {
        id: layer
        objectName: root.namePrefix + "ControlsLayer"
        anchors.fill: parent
        visible: ctl.shown
        color: Qt.rgba(0, 0, 0, 0.5)

        MouseArea {
            objectName: root.namePrefix + "ControlsBackground"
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
                    objectName: root.namePrefix + "Back"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "back-arrow"
                    iconMirrored: typeof QueryApp !== "undefined" && QueryApp.isArabic
                    iconSize: MyThemApp.dp(18)
                    onClicked: root.closeRequested()
                }
                Text {
                    objectName: root.namePrefix + "Title"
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

        Row {
            id: centreRow
            anchors.centerIn: parent
            spacing: MyThemApp.dp(40)
            CircleButton {
                objectName: root.namePrefix + "SkipBack"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "refresh"
                iconMirrored: true
                iconSize: MyThemApp.dp(28)
                inner: 10
                onClicked: root.page.skip(-10)
            }
            CircleButton {
                id: playButton
                objectName: root.namePrefix + "PlayPause"
                anchors.verticalCenter: parent.verticalCenter
                iconName: root.player.playing ? "pause" : "play"
                iconSize: MyThemApp.dp(45)
                inner: 15
                focus: true
                onClicked: ctl.togglePlaying()
            }
            CircleButton {
                objectName: root.namePrefix + "SkipForward"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "refresh"
                iconSize: MyThemApp.dp(28)
                inner: 10
                onClicked: root.page.skip(10)
            }
        }

        Item {
            id: episodeRow
            visible: root.episodes
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: MyThemApp.dp(10)
            anchors.rightMargin: MyThemApp.dp(10)
            anchors.bottom: bottomBar.top
            anchors.bottomMargin: MyThemApp.dp(5)
            height: visible ? Math.max(previousButton.implicitHeight, nextButton.implicitHeight) : 0
            PlayerTextButton {
                id: previousButton
                objectName: "seriePrevious"
                anchors.left: parent.left
                visible: root.hasPrevious
                text: "Previous"
                onClicked: root.previousRequested()
            }
            PlayerTextButton {
                id: nextButton
                objectName: "serieNext"
                anchors.right: parent.right
                visible: root.hasNext
                text: "Next"
                onClicked: root.nextRequested()
            }
        }

        Rectangle {
            id: bottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            HoverHandler {
                id: bottomHover
            }
            height: MyThemApp.dp(56)
            color: Qt.rgba(0, 0, 0, 0.5)

            Row {
                id: leftGroup
                anchors.left: parent.left
                anchors.leftMargin: MyThemApp.dp(6)
                anchors.verticalCenter: parent.verticalCenter
                spacing: MyThemApp.dp(10)
                PlayerIconButton {
                    objectName: root.namePrefix + "Restart"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "skip-start"
                    iconSize: MyThemApp.dp(20)
                    padding_: 8
                    onClicked: root.player.seek(0)
                }
                VolumeGroup {
                    id: volumeGroup
                    anchors.verticalCenter: parent.verticalCenter
                    controller: ctl
                    namePrefix: root.namePrefix
                }
                AspectButton {
                    objectName: root.namePrefix + "Aspect"
                    anchors.verticalCenter: parent.verticalCenter
                    label: root.ratioLabel
                    onClicked: root.aspectRatioToggled()
                }
            }
            OrviSeekBar {
                objectName: root.namePrefix + "SeekBar"
                anchors.left: leftGroup.right
                anchors.leftMargin: MyThemApp.dp(20)
                anchors.right: positionText.left
                anchors.rightMargin: MyThemApp.dp(10)
                anchors.bottom: parent.bottom
                height: implicitHeight
                player: root.player
                marginLeft: 16
                marginTop: 0
                marginRight: 16
                marginBottom: 20
            }
            OrviPositionIndicator {
                id: positionText
                anchors.right: rightGroup.left
                anchors.rightMargin: MyThemApp.dp(6)
                anchors.verticalCenter: parent.verticalCenter
                player: root.player
            }
            Row {
                id: rightGroup
                anchors.right: parent.right
                anchors.rightMargin: MyThemApp.dp(6)
                anchors.verticalCenter: parent.verticalCenter
                spacing: MyThemApp.dp(2)
                CardControlOptions {
                    objectName: root.namePrefix + "Subtitles"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "subtitles"
                    badge: String(ctl.subtitleTracks.length)
                    onPressed: subtitleDialog.open()
                }
                CardControlOptions {
                    objectName: root.namePrefix + "Audios"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "audio"
                    badge: String(ctl.audioTracks.length)
                    onPressed: audioDialog.open()
                }
                PlayerIconButton {
                    objectName: root.namePrefix + "FullScreen"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: root.fullScreen ? "fullscreen-exit" : "fullscreen"
                    iconSize: MyThemApp.dp(20)
                    onClicked: root.fullScreenChangeRequested(!root.fullScreen)
                }
            }
        }
    }

    BusyIndicator {
        objectName: root.namePrefix + "Buffering"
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

    // Another episode came on (Next, Previous, or the player went on by itself).
    onItemIdChanged: {
        if (!ctl.shown)
            ctl.showControls()
        if (root.activeFocus)
            playButton.forceActiveFocus()
    }
}
