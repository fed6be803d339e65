import QtQuick
import Zentrova

// A button made of its text, filled with the focus colour while it has the focus.
FocusPressable {
    id: button
    // Draws its own hover.
    hoverVeil: false
    property string text
    property color color: "white"

    implicitWidth: label.implicitWidth + MyThemApp.dp(28)
    implicitHeight: label.implicitHeight + MyThemApp.dp(16)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(8)
        color: button.focused ? MyThemApp.focus : (button.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        color: button.color
        font.pixelSize: MyThemApp.mediumTitle
        font.bold: true
    }
}
