import QtQuick
import Zentrova

// A subtitle colour swatch: a dark red tick while it is the chosen colour, a violet border
// while it has the focus.
FocusPressable {
    id: swatch
    property color swatchColor
    property bool checked: false

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(6)
        color: swatch.swatchColor
        border.width: swatch.focused ? MyThemApp.dp(5) : 0
        border.color: MyThemApp.focus
        TintedIcon {
            objectName: "subColorTick"
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: width
            visible: swatch.checked
            color: MyThemApp.darkRed
            source: "qrc:/assets/images/icons/check.png"
        }
    }
}
