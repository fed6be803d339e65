import QtQuick
import Zentrova

// "position / duration", laid out after the duration (MM:SS, HH:MM:SS or DDD:HH:MM:SS).
Text {
    id: root
    property var player
    property real position: player ? player.position : 0
    property real duration: player ? player.duration : 0

    objectName: "positionText"
    color: "white"
    font.pixelSize: 12
    text: OrviTime.positionText(position, duration)
}
