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
FocusScope {
    id: root
    property var argument
    // Also told to the router; lets a harness without a router see the result.
    signal closed(var result)
    property bool _closed: false
    property alias controller: controller
    property alias session: session
    // Set once, when the page is complete.
    property MpvPlayer player: null
    readonly property VideoOutput preview: controller.preview
    // Where the preview's picture was, while the page shows it.
    property Item _previewHome: null

    focus: true

    Component {
        id: ownPlayer
        MpvPlayer {}
    }
    FullVideoLiveController {
        id: controller
        objectName: "liveController"
        argument: root.argument
        player: root.player
        onAspectChanged: root.applyAspect()
        onPanelOpenChanged: {
            if (panelOpen)
                panel.focusCurrent()
            else
                overlay.forceActiveFocus()
        }
    }

    // What the desktop sees and drives: the media keys, MPRIS, the screen kept awake.
    MediaSession {
        id: session
        player: root.player
        itemId: controller.currentStreamId
        title: controller.title
        artUrl: controller.artUrl
        canGoNext: controller.indexVideo + 1 < controller.channelCount
        canGoPrevious: controller.indexVideo > 0
        onNextRequested: controller.selectChannel(controller.indexVideo + 1)
        onPreviousRequested: controller.selectChannel(controller.indexVideo - 1)
        onStopRequested: root.close()
        onVolumeStepRequested: step => overlay.controller.changeVolume(step)
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    VideoOutput {
        id: video
        anchors.fill: parent
        player: root.preview ? null : root.player
        visible: !root.preview
        activeFocusOnTab: false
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
        channel: controller.currentChannel
        channelId: controller.currentStreamId
        title: controller.title
        ratioLabel: controller.ratioLabel
        fullScreen: controller.fullScreen
        focus: !controller.panelOpen
        onCloseRequested: root.close()
        onChannelListToggled: controller.togglePanel()
        onAspectRatioToggled: controller.toggleAspectRatio(root.width, root.height)
        onFullScreenChangeRequested: full => root.setFullScreen(full)
    }

    LiveChannelPanel {
        id: panel
        objectName: "channelPanel"
        anchors.left: parent.left
        anchors.top: parent.top
        width: controller.panelOpen ? root.width * 0.35 : 0
        height: root.height
        visible: controller.panelOpen && controller.channelCount > 0
        model: controller.channels
        currentIndex: controller.indexVideo
        onChannelChosen: index => controller.selectChannel(index)
        onCloseRequested: controller.panelOpen = false
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape) {
            root.back()
            event.accepted = true
        } else if (session.handleKey(event.key)) {
            event.accepted = true
        }
    }

    function back() {
        if (root._closed)
            return
        if (controller.backClosesPage())
            root.close()
        else
            root.tellWindowFullScreen(false)
    }
    function close() {
        if (root._closed)
            return
        root._closed = true
        giveBackPreview()
        const result = controller.result()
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
    function setFullScreen(full) {
        controller.fullScreen = full
        root.tellWindowFullScreen(full)
    }
    function tellWindowFullScreen(full) {
        if (typeof QueryApp !== "undefined")
            QueryApp.goFullScreen(full)
    }
    function applyAspect() {
        if (player)
            player.setAspectRatio(controller.aspectRatio(root.width, root.height))
    }
    function applySubtitleStyle() {
        if (!player)
            return
        const state = SettingsCubit.state
        player.setSubtitleStyle(state.subtitleColor, state.subtitleSize, Math.max(1, root.height))
    }

    onWidthChanged: applyAspect()
    onHeightChanged: {
        applyAspect()
        applySubtitleStyle()
    }
    Connections {
        target: SettingsCubit
        function onStateChanged() { root.applySubtitleStyle() }
    }
    // Nothing was opened: say why and leave.
    Connections {
        target: root.controller
        function onUnplayable() {
            Toast.showWarningToast(qsTr("cannot_play_1"), qsTr("cannot_play_2"))
            root.close()
        }
        // A channel of the panel that cannot be played: say so, the page stays.
        function onChannelUnplayable() {
            Toast.showWarningToast(qsTr("cannot_play_1"), qsTr("cannot_play_2"))
        }
    }
    // Going to the background pauses; coming back does not resume by itself.
    Connections {
        target: Qt.application
        function onStateChanged() {
            // Qt 6.4 types Qt.application without state: silenced for qmllint.
            if (root.player && (Qt.application.state === Qt.ApplicationHidden || Qt.application.state === Qt.ApplicationSuspended)) // qmllint disable type
                root.player.pause()
        }
    }

    Component.onCompleted: {
        if (preview && preview.player) {
            player = preview.player
            takePreview()
        } else {
            player = ownPlayer.createObject(root)
        }
        tellWindowFullScreen(false)
        applyAspect()
        applySubtitleStyle()
        // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
        Qt.callLater(controller.start) // qmllint disable type
    }
    Component.onDestruction: {
        giveBackPreview()
        tellWindowFullScreen(false)
    }
}
