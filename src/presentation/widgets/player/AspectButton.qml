import QtQuick
import QtQuick.Controls
import "PressKeys.js" as PressKeys
import Zentrova

// The aspect-ratio icon with the current ratio's label beside it.
AbstractButton {
    id: control
    property string label

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true
    // A button shows the hand pointer, as every clickable item does.
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    padding: MyThemApp.dp(6)
    leftPadding: MyThemApp.dp(8)
    rightPadding: MyThemApp.dp(10)

    contentItem: Row {
        spacing: MyThemApp.dp(6)
        PlayerIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "aspect-ratio"
            size: MyThemApp.dp(20)
        }
        Text {
            objectName: "ratioLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: control.label
            color: "white"
            font.pixelSize: MyThemApp.dp(12)
        }
    }
    background: Rectangle {
        radius: height / 2
        color: control.activeFocus ? "#8667E9" : (control.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent")
        border.width: control.activeFocus ? 2 : 0
        border.color: "white"
    }

    Keys.onPressed: event => {
        if (PressKeys.isPress(event.key)) {
            if (!event.isAutoRepeat)
                control.clicked()
            event.accepted = true
        }
    }
}
