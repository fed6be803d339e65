import QtQuick
import QtQuick.Window
import Zentrova

// What every full-window player page shares: the black ground and the picture, the media
// session the desktop drives (media keys, MPRIS, the screen kept awake), Back (which leaves
// the window's full screen first when the page says so), full screen, the aspect ratio and
// the subtitle style following the page's size and the settings, and a pause when the
// program goes to the background (coming back does not resume by itself).
//
// The page sets `player` and `controller` (a PlayerPageController), puts its controls in
// the shell, calls begin() once it is ready and answers closeRequested (Back, Stop from the
// desktop, or a controller that found nothing to play, which is toasted) by closing once.
FocusScope {
    id: root
    // The player of the page; may be set after creation, before begin().
    property MpvPlayer player: null
    // The page's controller: full screen, aspect ratio, what Back does, start().
    property var controller: null
    // False while the page shows a picture of its own elsewhere (the live preview's).
    property bool showsVideo: true
    property bool _closed: false

    // What the media session tells the desktop.
    property string itemId
    property string title
    property string artUrl
    property bool seekable: false
    property bool canGoNext: false
    property bool canGoPrevious: false
    signal nextRequested()
    signal previousRequested()
    signal volumeStepRequested(int step)
    signal closeRequested()

    readonly property alias session: session

    focus: true

    MediaSession {
        id: session
        player: root.player
        itemId: root.itemId
        title: root.title
        artUrl: root.artUrl
        seekable: root.seekable
        canGoNext: root.canGoNext
        canGoPrevious: root.canGoPrevious
        onNextRequested: root.nextRequested()
        onPreviousRequested: root.previousRequested()
        onStopRequested: root.closeRequested()
        onVolumeStepRequested: step => root.volumeStepRequested(step)
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    VideoOutput {
        anchors.fill: parent
        player: root.showsVideo ? root.player : null
        visible: root.showsVideo
        activeFocusOnTab: false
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
            root.closeRequested()
        else
            root.tellWindowFullScreen(false)
    }
    // True the first time only: what closing does happens once.
    function closeOnce() {
        if (root._closed)
            return false
        root._closed = true
        return true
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
        if (root.player && root.controller)
            root.player.setAspectRatio(root.controller.aspectRatio(root.width, root.height))
    }
    function applySubtitleStyle() {
        if (!root.player)
            return
        const state = SettingsCubit.state
        root.player.setSubtitleStyle(state.subtitleColor, state.subtitleSize, Math.max(1, root.height))
    }
    // The page is ready: the window leaves full screen, the picture takes the page's ratio and
    // style, and the controller starts once the page is on screen.
    function begin() {
        tellWindowFullScreen(false)
        applyAspect()
        applySubtitleStyle()
        // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
        Qt.callLater(root.controller.start) // qmllint disable type
    }

    onWidthChanged: applyAspect()
    onHeightChanged: {
        applyAspect()
        applySubtitleStyle()
    }
    Connections {
        target: root.controller
        function onAspectChanged() { root.applyAspect() }
        // Nothing was opened: say why and leave.
        function onUnplayable() {
            Toast.showWarningToast(qsTr("cannot_play_1"), qsTr("cannot_play_2"))
            root.closeRequested()
        }
    }
    Connections {
        target: SettingsCubit
        function onStateChanged() { root.applySubtitleStyle() }
    }
    Connections {
        target: Qt.application
        function onStateChanged() {
            // Qt 6.4 types Qt.application without state: silenced for qmllint.
            if (root.player && (Qt.application.state === Qt.ApplicationHidden || Qt.application.state === Qt.ApplicationSuspended)) // qmllint disable type
                root.player.pause()
        }
    }

    Component.onDestruction: tellWindowFullScreen(false)
}
