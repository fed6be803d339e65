import QtQuick
import Qt5Compat.GraphicalEffects
import Zentrova

// The wide action button of the login and introduction screens. On a big screen it is
// dimmed while unfocused so that the focus shows.
FocusPressable {
    id: button
    required property string label
    property bool loading: false

    implicitHeight: MyThemApp.dp(55)
    implicitWidth: QueryApp.width

    Behavior on width { NumberAnimation { duration: 300 } }
    Behavior on height { NumberAnimation { duration: 300 } }

    RectangularGlow {
        anchors.fill: fill
        glowRadius: MyThemApp.dp(15)
        spread: 0.1
        color: Qt.rgba(1, 0.41, 0.71, 0.2)
        cornerRadius: fill.radius + glowRadius
    }
    RectangularGlow {
        anchors.fill: fill
        glowRadius: MyThemApp.dp(8)
        spread: 0.1
        color: Qt.rgba(0.53, 0.40, 0.91, 0.2)
        cornerRadius: fill.radius + glowRadius
    }
    Rectangle {
        id: fill
        objectName: "tallButtonFill"
        anchors.fill: parent
        radius: MyThemApp.dp(10)
        color: MyThemApp.red
        opacity: !QueryApp.isTV || button.focused ? 1.0 : 0.5
    }
    LoadingDots {
        anchors.centerIn: parent
        visible: button.loading
        color: "white"
        size: MyThemApp.dp(40)
    }
    Text {
        anchors.centerIn: parent
        visible: !button.loading
        text: button.label
        color: "white"
        font.pixelSize: MyThemApp.dp(16)
        font.bold: true
    }
}
