import QtQuick
import Zentrova

// One field of a details screen: the icon and label, and under it the value, both from the
// start edge (mirrored right to left). A long value shows two lines and a "more" link that
// opens it whole ("less" closes it again); the link takes the focus like any button.
Column {
    id: card
    required property string label
    required property string value
    required property url icon
    property bool longText: false
    property bool opened: false
    readonly property alias moreLink: moreLink

    spacing: MyThemApp.dp(3)

    Row {
        objectName: "infoLabel"
        // Placed by anchor, not by the column, so that a mirrored layout puts it at the right.
        anchors.left: parent.left
        spacing: MyThemApp.dp(5)
        TintedIcon {
            objectName: "infoIcon"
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
        id: moreLink
        objectName: "moreLink"
        anchors.left: parent.left
        visible: card.longText && (valueText.truncated || card.opened)
        width: link.implicitWidth + MyThemApp.dp(12)
        height: link.implicitHeight + MyThemApp.dp(6)
        onClicked: card.opened = !card.opened
        Rectangle {
            anchors.fill: parent
            radius: MyThemApp.dp(4)
            color: moreLink.focused ? MyThemApp.focusTint : "transparent"
            border.width: moreLink.focused ? MyThemApp.dp(1) : 0
            border.color: MyThemApp.focus
        }
        Text {
            id: link
            anchors.centerIn: parent
            text: card.opened ? qsTr("less") : qsTr("more")
            color: MyThemApp.focus
            font.pixelSize: MyThemApp.dp(13)
            font.bold: true
        }
    }
}
