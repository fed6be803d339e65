import QtQuick
import Zentrova

// One field of a details screen: the icon and label, and under it the value. A long value
// shows two lines and a "more" link that opens it whole ("less" closes it again).
Column {
    id: card
    required property string label
    required property string value
    required property url icon
    property bool longText: false
    property bool opened: false

    spacing: MyThemApp.dp(3)

    Row {
        spacing: MyThemApp.dp(5)
        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(15)
            height: MyThemApp.dp(15)
            source: card.icon
            color: MyThemApp.grey
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: card.label
            color: MyThemApp.grey
            font.pixelSize: MyThemApp.dp(13)
        }
    }
    Text {
        id: valueText
        objectName: "infoValue"
        width: card.width
        text: card.value
        color: MyThemApp.textDim
        font.pixelSize: MyThemApp.dp(14)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignLeft
        maximumLineCount: card.longText && !card.opened ? 2 : (card.longText ? 1000 : 1)
        elide: Text.ElideRight
    }
    FocusPressable {
        objectName: "moreLink"
        visible: card.longText && (valueText.truncated || card.opened)
        width: link.implicitWidth
        height: link.implicitHeight
        activeFocusOnTab: false
        onClicked: card.opened = !card.opened
        Text {
            id: link
            text: card.opened ? qsTr("less") : qsTr("more")
            color: MyThemApp.focus
            font.pixelSize: MyThemApp.dp(13)
            font.bold: true
        }
    }
}
