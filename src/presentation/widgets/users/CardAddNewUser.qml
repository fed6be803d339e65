import QtQuick
import Zentrova

// The last cell of the accounts grid: adds an account through the login.
FocusPressable {
    id: card
    implicitWidth: 200
    implicitHeight: 200

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: MyThemApp.panel
    }
    TintedIcon {
        anchors.centerIn: parent
        width: 40
        height: 40
        source: "qrc:/assets/images/icons/plus.png"
        color: "white"
        // The tint's alpha only weakens the tinting; the icon fades through its opacity.
        opacity: 0.38
    }
    Rectangle {
        objectName: "addCardFocus"
        anchors.fill: parent
        radius: 12
        visible: card.focused
        color: Constants.focusColor
        border.width: 1
        border.color: MyThemApp.focus
    }
}
