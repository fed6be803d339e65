import QtQuick
import QtQuick.Controls
import Zentrova

// What the controls over a full-window picture share: the behaviour (PlayerOverlayController:
// they hide a while after they were last shown, the arrows move between them, the wheel
// turns the volume, a tap shows them), the dimmed layer they sit on, the top bar with Back
// and the title, the bottom bar, the buffering indicator and the subtitle and audio choices.
// A player's own controls go in the layer (the default content, anchored to it) and in
// `bottomContent` (anchored to the bottom bar); `mainControl` gets the focus when they show.
// Object names start with `namePrefix`.
FocusScope {
    id: root
    required property MpvPlayer player
    required property int kind // PlayerOverlayController.Kind
    property string namePrefix
    property string title
    property string backIcon: "back-arrow"
    property real bottomBarHeight: MyThemApp.dp(56)
    // The control that has the focus when the controls show.
    property Item mainControl: null
    // True while a control is being dragged (the controls stay).
    property bool sliding: false
    readonly property alias controller: ctl
    readonly property alias bottomBar: bottomBar
    default property alias content: layer.data
    property alias bottomContent: bottomArea.data

    signal closeRequested()

    function chooseSubtitle() {
        subtitleDialog.open()
    }
    function chooseAudio() {
        audioDialog.open()
    }
    function focusPlayButton() {
        if (mainControl)
            mainControl.forceActiveFocus()
    }

    PlayerOverlayController {
        id: ctl
        player: root.player
        kind: root.kind
        keyScope: root
        held: topHover.hovered || bottomHover.hovered || root.sliding
        onPlayFocusRequested: root.focusPlayButton()
    }

    // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        ctl.start()
        root.focusPlayButton()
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

    // While hidden, a tap anywhere shows the controls.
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

        // Taps on the empty parts do nothing.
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
                    iconName: root.backIcon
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

        Rectangle {
            id: bottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: root.bottomBarHeight
            color: Qt.rgba(0, 0, 0, 0.5)
            HoverHandler {
                id: bottomHover
            }
            Item {
                id: bottomArea
                anchors.fill: parent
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
}
