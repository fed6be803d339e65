import QtQuick
import Zentrova

// A gradient button from red to dark red, at full strength while focused.
FocusPressable {
    id: button
    required property string label
    property url icon

    implicitWidth: MyThemApp.dp(200)
    implicitHeight: MyThemApp.dp(50)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(10)
        opacity: button.focused ? 1.0 : 0.4
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: MyThemApp.red }
            GradientStop { position: 1; color: MyThemApp.darkRed }
        }
    }
    Row {
        anchors.centerIn: parent
        spacing: MyThemApp.dp(8)
        TintedIcon {
            visible: String(button.icon) !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(18)
            height: MyThemApp.dp(18)
            source: button.icon
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label.toUpperCase()
            color: "white"
            font.pixelSize: MyThemApp.smallHeading
            font.bold: true
        }
    }
}
