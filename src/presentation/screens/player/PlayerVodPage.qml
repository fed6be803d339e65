import QtQuick
import QtQuick.Window
import Zentrova

// What the movie and the episode pages share: the picture, the controls, the resume
// question, and leaving (after the resume position is stored).
FocusScope {
    id: root
    // FullVideoMovieController or FullVideoSerieController, made by the page.
    required property var controller
    property bool episodes: false
    signal closed()
    property bool _closed: false
    property real _resumeSeconds: 0
    property alias player: player
    property alias overlay: overlay
    property alias session: session

    focus: true

    MpvPlayer {
        id: player
    }

    Connections {
        target: root.controller
        function onAspectChanged() { root.applyAspect() }
        // Nothing was opened: say why and leave.
        function onUnplayable() {
            Toast.showWarningToast(qsTr("cannot_play_1"), qsTr("cannot_play_2"))
            root.leave()
        }
        function onResumeOffered(seconds) {
            root._resumeSeconds = seconds
            watching.open()
        }
    }

    // What the desktop sees and drives: the media keys, MPRIS, the screen kept awake.
    MediaSession {
        id: session
        player: player
        itemId: root.controller.itemId
        title: root.controller.title
        artUrl: root.controller.artUrl
        seekable: true
        canGoNext: root.episodes && root.controller.hasNext
        canGoPrevious: root.episodes && root.controller.hasPrevious
        onNextRequested: root.controller.nextEpisode()
        onPreviousRequested: root.controller.previousEpisode()
        onStopRequested: root.close()
        onVolumeStepRequested: step => overlay.controller.changeVolume(step)
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    VideoOutput {
        anchors.fill: parent
        player: player
        activeFocusOnTab: false
    }
    StreamStatus {
        player: player
    }

    VlcPlayerVodControls {
        id: overlay
        objectName: root.episodes ? "serieControls" : "movieControls"
        anchors.fill: parent
        focus: true
        player: player
        page: root.controller
        episodes: root.episodes
        title: root.controller.title
        itemId: root.controller.itemId
        ratioLabel: root.controller.ratioLabel
        fullScreen: root.controller.fullScreen
        hasPrevious: root.episodes && root.controller.hasPrevious
        hasNext: root.episodes && root.controller.hasNext
        onCloseRequested: root.close()
        onAspectRatioToggled: root.controller.toggleAspectRatio(root.width, root.height)
        onFullScreenChangeRequested: full => root.setFullScreen(full)
        onPreviousRequested: root.controller.previousEpisode()
        onNextRequested: root.controller.nextEpisode()
    }

    DialogWatching {
        id: watching
        objectName: "dialogWatching"
        onAnswered: resume => {
            if (resume)
                root.controller.resumeAt(root._resumeSeconds)
        }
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
        if (root.controller.backClosesPage())
            root.close()
        else
            root.tellWindowFullScreen(false)
    }
    // Stores the resume record, then leaves if nothing left meanwhile. A second close while
    // the record is handed over stores it again and leaves once.
    function close() {
        root.controller.storeResume(() => root.leave())
    }
    function leave() {
        if (root._closed)
            return
        root._closed = true
        root.closed()
        if (typeof AppRouter !== "undefined")
            AppRouter.pop()
    }
    function setFullScreen(full) {
        root.controller.fullScreen = full
        root.tellWindowFullScreen(full)
    }
    function tellWindowFullScreen(full) {
        if (typeof QueryApp !== "undefined")
            QueryApp.goFullScreen(full)
    }
    function applyAspect() {
        player.setAspectRatio(root.controller.aspectRatio(root.width, root.height))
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
    Connections {
        target: Qt.application
        function onStateChanged() {
            // Qt 6.4 types Qt.application without state: silenced for qmllint.
            if (Qt.application.state === Qt.ApplicationHidden || Qt.application.state === Qt.ApplicationSuspended) // qmllint disable type
                player.pause()
        }
    }

    Component.onCompleted: {
        root.controller.player = player
        tellWindowFullScreen(false)
        applyAspect()
        applySubtitleStyle()
        Qt.callLater(root.controller.start)
    }
    Component.onDestruction: tellWindowFullScreen(false)
}
