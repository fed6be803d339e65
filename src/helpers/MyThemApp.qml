pragma Singleton
import QtQuick

// The dark theme: colours and text styles shared by every screen.
QtObject {
    readonly property color background: "#0B0A0F"
    readonly property color red: "#E20606"
    readonly property color darkRed: "#800000"
    readonly property color focus: "#8667E9"
    // A focused card is tinted with the focus colour at 20 %.
    readonly property color focusTint: Qt.rgba(0x86 / 255, 0x67 / 255, 0xE9 / 255, 0.2)
    readonly property color panel: "#100E15"
    readonly property color panelLight: "#1E1A25"
    readonly property color text: "white"
    readonly property color textDim: Qt.rgba(1, 1, 1, 0.7)
    readonly property color grey: "#9E9E9E"

    readonly property string fontFamily: Qt.application.font.family
    readonly property int titleBarHeight: 62
    readonly property int animationMs: 200

    // Text sizes by role; every style is white.
    readonly property int displayLarge: 24   // bold
    readonly property int displayMedium: 22  // bold
    readonly property int displaySmall: 18   // bold
    readonly property int screenTitle: 18    // bold
    readonly property int smallHeading: 12   // bold
    readonly property int smallestTitle: 11  // bold
    readonly property int mediumTitle: 14
    readonly property int smallTitle: 14
}
