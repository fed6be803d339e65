import QtQuick
import Zentrova

// A white player icon. Most are the interface's icon pictures; the two the picture set
// lacks (an outlined heart, skip to start) are drawn here in the same 24-unit grid.
Item {
    id: root
    property string name
    property real size: MyThemApp.dp(18)
    property bool mirrored: false

    readonly property var drawn: ({
        "heart-outline": "M12 21 10.6 19.7C5.6 15.2 2.5 12.4 2.5 8.8 2.5 5.9 4.8 3.6 7.7 3.6c1.7 0 3.3.8 4.3 2.1 1-1.3 2.6-2.1 4.3-2.1 2.9 0 5.2 2.3 5.2 5.2 0 3.6-3.1 6.4-8.1 10.9L12 21z",
        "skip-start": "M5 5h2.5v14H5z M19 5v14L8.5 12z"
    })
    readonly property bool isDrawn: drawn[name] !== undefined

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Image {
        anchors.fill: parent
        visible: !root.isDrawn
        source: root.isDrawn || root.name === "" ? "" : "qrc:/assets/images/icons/" + root.name + ".png"
        sourceSize.width: Math.ceil(root.size * 2)
        sourceSize.height: Math.ceil(root.size * 2)
        fillMode: Image.PreserveAspectFit
        mirror: root.mirrored
        smooth: true
    }

    Canvas {
        id: canvas
        anchors.fill: parent
        visible: root.isDrawn
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!root.isDrawn)
                return
            ctx.scale(width / 24, height / 24)
            ctx.path = root.drawn[root.name]
            if (root.name === "heart-outline") {
                ctx.lineWidth = 2
                ctx.strokeStyle = "white"
                ctx.stroke()
            } else {
                ctx.fillStyle = "white"
                ctx.fill()
            }
        }
    }
    onNameChanged: canvas.requestPaint()
    onSizeChanged: canvas.requestPaint()
}
