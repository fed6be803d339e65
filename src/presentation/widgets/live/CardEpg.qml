import QtQuick
import Zentrova

// One programme of the guide card: its times and title in bold (maroon while on air), its
// description under it.
Column {
    id: entry
    required property string heading
    required property string description
    required property bool onAir

    spacing: MyThemApp.dp(4)
    Text {
        objectName: "epgHeading"
        width: entry.width
        horizontalAlignment: Text.AlignLeft
        text: entry.heading
        color: entry.onAir ? MyThemApp.darkRed : "white"
        font.pixelSize: MyThemApp.dp(15)
        font.weight: Font.Bold
        wrapMode: Text.Wrap
    }
    Text {
        width: entry.width
        horizontalAlignment: Text.AlignLeft
        visible: text !== ""
        text: entry.description
        color: MyThemApp.textDim
        font.pixelSize: MyThemApp.dp(13)
        wrapMode: Text.Wrap
    }
}
