pragma Singleton
import QtQuick

QtObject {
    readonly property string kAppName: "ZENTROVA"
    readonly property color kDecorBackground: "#0B0A0F"
    readonly property color focusColor: Qt.rgba(0x86 / 255, 0x67 / 255, 0xE9 / 255, 0.2)
    // Stream-format choices; the empty text is the server's own format ("default").
    readonly property var listStreams: [".mpegts", ".hls", ".m3u8", ".ts", ""]
    readonly property var listLocales: ["en", "fr", "tr", "es", "ar"]
    readonly property var listLanguage: ["English 🇺🇸", "French 🇫🇷", "Turkish 🇹🇷", "Spanish 🇪🇸", "Arabic 🇦🇪"]
}
