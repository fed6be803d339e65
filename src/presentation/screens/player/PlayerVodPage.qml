import QtQuick
import QtQuick.Window
import Zentrova

// What the movie and the episode pages share: the picture, the controls, the resume
// question, and leaving (after the resume position is stored).
PlayerPageShell {
    id: root
    // The page's controller (FullVideoMovieController or FullVideoSerieController) is set by
    // the page.
    property bool episodes: false
    signal closed()
    property real _resumeSeconds: 0
    property alias overlay: overlay

    player: MpvPlayer {}
    itemId: root.controller.itemId
    title: root.controller.title
    artUrl: root.controller.artUrl
    seekable: true
    canGoNext: root.episodes && root.controller.hasNext
    canGoPrevious: root.episodes && root.controller.hasPrevious
    onNextRequested: root.controller.nextEpisode()
    onPreviousRequested: root.controller.previousEpisode()
    onVolumeStepRequested: step => overlay.controller.changeVolume(step)
    onCloseRequested: root.close()

    Connections {
        target: root.controller
        function onResumeOffered(seconds) {
            root._resumeSeconds = seconds
            watching.open()
        }
    }

    StreamStatus {
        player: root.player
    }

    VlcPlayerVodControls {
        id: overlay
        objectName: root.episodes ? "serieControls" : "movieControls"
        anchors.fill: parent
        focus: true
        player: root.player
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

    // Stores the resume record, then leaves if nothing left meanwhile. A second close while
    // the record is handed over stores it again and leaves once.
    function close() {
        root.controller.storeResume(() => root.leave())
    }
    function leave() {
        if (!root.closeOnce())
            return
        root.closed()
        if (typeof AppRouter !== "undefined")
            AppRouter.pop()
    }

    Component.onCompleted: {
        root.controller.player = root.player
        root.begin()
    }
}
