import QtQuick
import QtQuick.Window
import Zentrova

// Live channels over the whole window: the chosen channel's list as one playlist, the live
// controls on top and a side panel to zap to another channel of the list. Closes with
// {index, channel} of the channel it ended on.
//
// Opened from the live screen's preview, the page takes over the preview's picture and its
// player (which already plays the list) and gives the picture back when it closes; otherwise
// it plays on a player of its own.
PlayerPageShell {
    id: root
    property var argument
    // Also told to the router; lets a harness without a router see the result.
    signal closed(var result)
    readonly property VideoOutput preview: liveController.preview
    // Where the preview's picture was, while the page shows it.
    property Item _previewHome: null

    controller: liveController
    showsVideo: !preview
    itemId: liveController.currentStreamId
    title: liveController.title
    artUrl: liveController.artUrl
    canGoNext: liveController.indexVideo + 1 < liveController.channelCount
    canGoPrevious: liveController.indexVideo > 0
    onNextRequested: liveController.selectChannel(liveController.indexVideo + 1)
    onPreviousRequested: liveController.selectChannel(liveController.indexVideo - 1)
    onVolumeStepRequested: step => overlay.controller.changeVolume(step)
    onCloseRequested: root.close()

    Component {
        id: ownPlayer
        MpvPlayer {}
    }
    FullVideoLiveController {
        id: liveController
        objectName: "liveController"
        argument: root.argument
        player: root.player
        onPanelOpenChanged: {
            if (panelOpen)
                panel.focusCurrent()
            else
                overlay.forceActiveFocus()
        }
    }

    Item {
        id: previewSlot
        anchors.fill: parent
    }
    StreamStatus {
        player: root.player
    }

    VlcPlayerLiveControls {
        id: overlay
        objectName: "liveControls"
        anchors.fill: parent
        player: root.player
        channel: liveController.currentChannel
        channelId: liveController.currentStreamId
        title: liveController.title
        ratioLabel: liveController.ratioLabel
        fullScreen: liveController.fullScreen
        focus: !liveController.panelOpen
        onCloseRequested: root.close()
        onChannelListToggled: liveController.togglePanel()
        onAspectRatioToggled: liveController.toggleAspectRatio(root.width, root.height)
        onFullScreenChangeRequested: full => root.setFullScreen(full)
    }

    LiveChannelPanel {
        id: panel
        objectName: "channelPanel"
        anchors.left: parent.left
        anchors.top: parent.top
        width: liveController.panelOpen ? root.width * 0.35 : 0
        height: root.height
        visible: liveController.panelOpen && liveController.channelCount > 0
        model: liveController.channels
        currentIndex: liveController.indexVideo
        onChannelChosen: index => liveController.selectChannel(index)
        onCloseRequested: liveController.panelOpen = false
    }

    function close() {
        if (!root.closeOnce())
            return
        giveBackPreview()
        const result = liveController.result()
        root.closed(result)
        if (typeof AppRouter !== "undefined")
            AppRouter.pop(result)
    }
    function takePreview() {
        if (!preview)
            return
        _previewHome = preview.parent
        preview.parent = previewSlot
    }
    // The preview shows the picture at its own ratio again.
    function giveBackPreview() {
        if (!_previewHome)
            return
        if (player)
            player.setAspectRatio(0)
        if (preview)
            preview.parent = _previewHome
        _previewHome = null
    }
    // A channel of the panel that cannot be played: say so, the page stays.
    Connections {
        target: liveController
        function onChannelUnplayable() {
            Toast.showWarningToast(qsTr("cannot_play_1"), qsTr("cannot_play_2"))
        }
    }

    Component.onCompleted: {
        if (preview && preview.player) {
            player = preview.player
            takePreview()
        } else {
            player = ownPlayer.createObject(root)
        }
        root.begin()
    }
    Component.onDestruction: giveBackPreview()
}
