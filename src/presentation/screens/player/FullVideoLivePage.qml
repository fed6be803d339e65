import QtQuick
import QtQuick.Window
import Zentrova

// Live channels over the whole window: the chosen channel's list as one playlist, the live
// controls on top and a side panel to zap to another channel of the list. Closes with
// {index, channel} of the channel it ended on.
FocusScope {
    id: root
    property var argument
    // Also told to the router; lets a harness without a router see the result.
    signal closed(var result)
    property bool _closed: false
    property alias controller: controller
    property alias player: player
    property alias session: session

    focus: true

    MpvPlayer {
        id: player
    }
    FullVideoLiveController {
        id: controller
        objectName: "liveController"
        argument: root.argument
        player: player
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
        player: player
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
        player: player
        activeFocusOnTab: false
    }
    StreamStatus {
        player: player
    }

    VlcPlayerLiveControls {
        id: overlay
        objectName: "liveControls"
        anchors.fill: parent
        player: player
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
        const result = controller.result()
        root.closed(result)
        if (typeof AppRouter !== "undefined")
            AppRouter.pop(result)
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
        player.setAspectRatio(controller.aspectRatio(root.width, root.height))
    }
    function applySubtitleStyle() {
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
            if (Qt.application.state === Qt.ApplicationHidden || Qt.application.state === Qt.ApplicationSuspended) // qmllint disable type
                player.pause()
        }
    }

    Component.onCompleted: {
        tellWindowFullScreen(false)
        applyAspect()
        applySubtitleStyle()
        // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
        Qt.callLater(controller.start) // qmllint disable type
    }
    Component.onDestruction: tellWindowFullScreen(false)
}
