pragma Singleton
import QtQuick
import Zentrova

// The dark theme: colours, text styles and the interface scale shared by every screen.
// Lengths and font sizes are written in design units (a 1000 x 600 window) and turned into
// pixels with dp(): `width: MyThemApp.dp(300)`, `font.pixelSize: MyThemApp.dp(15)`.
QtObject {
    // Pixels per design unit (QueryApp.scale): 1 at 1000 x 600, 1.8 on a 1080p big screen.
    readonly property real scale: QueryApp.scale
    function dp(length) {
        return length * scale
    }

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

    // Qt 6.4 types Qt.application without font: silenced for qmllint.
    readonly property string fontFamily: Qt.application.font.family // qmllint disable type
    readonly property real titleBarHeight: dp(62)
    readonly property int animationMs: 200

    // Text sizes by role, in pixels; every style is white.
    readonly property int displayLarge: Math.round(dp(24))   // bold
    readonly property int displayMedium: Math.round(dp(22))  // bold
    readonly property int displaySmall: Math.round(dp(18))   // bold
    readonly property int screenTitle: Math.round(dp(18))    // bold
    readonly property int smallHeading: Math.round(dp(12))   // bold
    readonly property int smallestTitle: Math.round(dp(11))  // bold
    readonly property int mediumTitle: Math.round(dp(14))
    readonly property int smallTitle: Math.round(dp(14))
    // List rows and tab labels: at least 24 px on a 1080p big screen, read from across a room.
    readonly property int rowText: Math.round(dp(14))
    // A row's second line (the programme on air under a channel).
    readonly property int rowDetail: Math.round(dp(12))
    // A focused row or card: a ring in the focus colour this wide (4.8:1 on the background).
    readonly property real focusRing: dp(2)
}
