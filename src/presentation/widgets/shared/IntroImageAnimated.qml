import QtQuick

// The slowly panning backdrop of the introduction and big-screen login screens: 140 pixels
// wider than the screen, it scrolls to one end over 27 s, pauses 400 ms, and back.
Item {
    id: strip
    clip: true

    Image {
        id: picture
        width: strip.width + 140
        height: strip.height
        source: "qrc:/assets/images/intro h.jpeg"
        fillMode: Image.PreserveAspectCrop
        asynchronous: true

        SequentialAnimation on x {
            running: strip.visible
            loops: Animation.Infinite
            PauseAnimation { duration: 400 }
            NumberAnimation { from: 0; to: -140; duration: 27000 }
            PauseAnimation { duration: 400 }
            NumberAnimation { from: -140; to: 0; duration: 27000 }
        }
    }
}
