import QtQuick
import Zentrova

// A feature line of the introduction: a white icon on a red rounded square, then one line
// of bold text.
Item {
    id: tile
    required property url icon
    required property string text

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: MyThemApp.dp(10)
        Rectangle {
            width: MyThemApp.dp(36)
            height: MyThemApp.dp(36)
            radius: MyThemApp.dp(8)
            color: MyThemApp.red
            TintedIcon {
                anchors.centerIn: parent
                width: MyThemApp.dp(20)
                height: MyThemApp.dp(20)
                source: tile.icon
                color: "white"
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - MyThemApp.dp(46))
            text: tile.text
            color: "white"
            font.pixelSize: MyThemApp.dp(15)
            font.bold: true
            elide: Text.ElideRight
        }
    }
}
