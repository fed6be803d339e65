import QtQuick

// A thin progress track with the buffered range, the played range and a round thumb; the
// release of a press or drag seeks there. Never takes key focus: remote users skip by 10 s.
Item {
    id: root
    // The player whose streams it shows: position, duration, bufferedPosition, completed, seek().
    property var player
    property real marginLeft: 16
    property real marginTop: 0
    property real marginRight: 16
    property real marginBottom: 20

    property bool pressed: false
    property real dragFraction: 0
    property real position: player ? player.position : 0
    property real duration: player ? player.duration : 0
    property real buffer: player ? player.bufferedPosition : 0

    readonly property real positionPercent: position <= 0 || duration <= 0 ? 0 : Math.min(Math.max(position / duration, 0), 1)
    readonly property real bufferPercent: buffer <= 0 || duration <= 0 ? 0 : Math.min(Math.max(buffer / duration, 0), 1)
    readonly property real shownFraction: pressed ? dragFraction : positionPercent

    activeFocusOnTab: false
    implicitHeight: 36 + marginTop + marginBottom
    implicitWidth: 200

    Connections {
        target: root.player
        ignoreUnknownSignals: true
        function onPositionChanged() {
            if (!root.pressed)
                root.position = root.player.position
        }
        function onDurationChanged() { root.duration = root.player.duration }
        function onBufferedPositionChanged() { root.buffer = root.player.bufferedPosition }
        function onCompletedChanged() { root.position = 0 }
    }

    Item {
        id: area
        objectName: "seekArea"
        anchors.fill: parent
        anchors.leftMargin: root.marginLeft
        anchors.topMargin: root.marginTop
        anchors.rightMargin: root.marginRight
        anchors.bottomMargin: root.marginBottom

        Rectangle {
            id: track
            objectName: "seekTrack"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5.2
            height: 2.4
            color: Qt.rgba(1, 1, 1, 0.24)
            Rectangle {
                objectName: "seekBuffered"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                height: parent.height
                width: root.bufferPercent * parent.width
                color: Qt.rgba(1, 1, 1, 0.24)
            }
            Rectangle {
                objectName: "seekPlayed"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                height: parent.height
                width: root.shownFraction * parent.width
                color: "#FF0000"
            }
        }
        Rectangle {
            id: thumb
            objectName: "seekThumb"
            width: 12.8
            height: 12.8
            radius: 6.4
            color: "#FF0000"
            x: (area.width - 6.4) * root.shownFraction
            y: area.height - height
        }

        MouseArea {
            objectName: "seekMouse"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            preventStealing: true
            function fractionAt(x) { return area.width > 0 ? Math.min(Math.max(x / area.width, 0), 1) : 0 }
            onPressed: mouse => {
                root.pressed = true
                root.dragFraction = fractionAt(mouse.x)
            }
            onPositionChanged: mouse => {
                if (pressed) {
                    root.pressed = true
                    root.dragFraction = fractionAt(mouse.x)
                }
            }
            onReleased: mouse => {
                root.dragFraction = fractionAt(mouse.x)
                root.pressed = false
                const target = root.duration * root.dragFraction
                if (root.player)
                    root.player.seek(target)
                // Until the player catches up, the thumb stays where it was let go.
                root.position = target
            }
            onCanceled: root.pressed = false
        }
    }
}
