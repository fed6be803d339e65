import QtQuick
import QtQuick.Controls
import "PressKeys.js" as PressKeys
import Zentrova

// A text button of the player ("Previous", "Next", the dialog answers): grey text on a
// faint dark plate with a thin border; red accents while focused.
AbstractButton {
    id: control
    property color textColor: "#9E9E9E"
    property int fontSize: 14

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true
    // A button shows the hand pointer, as every clickable item does.
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    leftPadding: MyThemApp.dp(16)
    rightPadding: MyThemApp.dp(16)
    topPadding: MyThemApp.dp(8)
    bottomPadding: MyThemApp.dp(8)

    contentItem: Text {
        text: control.text
        color: control.activeFocus ? "white" : control.textColor
        font.pixelSize: control.fontSize
        font.bold: control.activeFocus
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: MyThemApp.dp(5)
        color: control.activeFocus ? "#E20606" : (control.hovered ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.12))
        border.width: control.activeFocus ? 1.5 : 0.3
        border.color: control.activeFocus ? "white" : "#9E9E9E"
    }

    Keys.onPressed: event => {
        if (PressKeys.isPress(event.key)) {
            if (!event.isAutoRepeat)
                control.clicked()
            event.accepted = true
        }
    }
}
