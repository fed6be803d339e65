import QtQuick
import Zentrova

// The last cell of the accounts grid: adds an account through the login.
FocusPressable {
    id: card
    implicitWidth: MyThemApp.dp(200)
    implicitHeight: MyThemApp.dp(200)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(12)
        color: MyThemApp.panel
    }
    TintedIcon {
        anchors.centerIn: parent
        width: MyThemApp.dp(40)
        height: MyThemApp.dp(40)
        source: "qrc:/assets/images/icons/plus.png"
        color: "white"
        // The tint's alpha only weakens the tinting; the icon fades through its opacity.
        opacity: 0.38
    }
    Rectangle {
        objectName: "addCardFocus"
        anchors.fill: parent
        radius: MyThemApp.dp(12)
        visible: card.focused
        color: Constants.focusColor
        border.width: MyThemApp.dp(1)
        border.color: MyThemApp.focus
    }
}
