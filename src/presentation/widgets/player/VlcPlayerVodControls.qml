import QtQuick
import QtQuick.Controls
import Zentrova

// The controls over a movie or an episode: back (which stores the resume position), the
// title, 10-second skips around a big play/pause, Previous and Next for episodes, restart,
// volume, aspect ratio, the seek bar with the position, subtitle and audio choice and full
// screen. They hide 5 s after they were last shown while the item plays.
PlayerOverlayFrame {
    id: root
    // The page's controller: skips, resume position, title.
    required property var page
    property bool episodes: false
    property string itemId
    property string ratioLabel: "16:9"
    property bool fullScreen: false
    property bool hasPrevious: false
    property bool hasNext: false

    signal aspectRatioToggled()
    signal fullScreenChangeRequested(bool full)
    signal previousRequested()
    signal nextRequested()

    kind: episodes ? PlayerOverlayController.Serie : PlayerOverlayController.Movie
    namePrefix: episodes ? "serie" : "movie"
    title: "NULL"
    mainControl: playButton
    sliding: volumeGroup.sliding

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
            onClicked: root.controller.togglePlaying()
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
        anchors.bottom: root.bottomBar.top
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

    bottomContent: [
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
                controller: root.controller
                namePrefix: root.namePrefix
            }
            AspectButton {
                objectName: root.namePrefix + "Aspect"
                anchors.verticalCenter: parent.verticalCenter
                label: root.ratioLabel
                onClicked: root.aspectRatioToggled()
            }
        },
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
        },
        OrviPositionIndicator {
            id: positionText
            anchors.right: rightGroup.left
            anchors.rightMargin: MyThemApp.dp(6)
            anchors.verticalCenter: parent.verticalCenter
            player: root.player
        },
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
                badge: String(root.controller.subtitleTracks.length)
                onPressed: root.chooseSubtitle()
            }
            CardControlOptions {
                objectName: root.namePrefix + "Audios"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "audio"
                badge: String(root.controller.audioTracks.length)
                onPressed: root.chooseAudio()
            }
            PlayerIconButton {
                objectName: root.namePrefix + "FullScreen"
                anchors.verticalCenter: parent.verticalCenter
                iconName: root.fullScreen ? "fullscreen-exit" : "fullscreen"
                iconSize: MyThemApp.dp(20)
                onClicked: root.fullScreenChangeRequested(!root.fullScreen)
            }
        }
    ]

    // Another episode came on (Next, Previous, or the player went on by itself).
    onItemIdChanged: {
        if (!root.controller.shown)
            root.controller.showControls()
        if (root.activeFocus)
            playButton.forceActiveFocus()
    }
}
