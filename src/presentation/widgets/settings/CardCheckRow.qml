import QtQuick
import Zentrova

// One choice of an option dialog: its label (after a `picture`, when given) and a tick
// while it is the current choice.
FocusPressable {
    id: row
    // Draws its own hover.
    hoverVeil: false
    property string label
    property url picture
    property bool checked: false

    width: parent ? parent.width : implicitWidth
    implicitHeight: MyThemApp.dp(44)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(8)
        color: row.focused ? MyThemApp.focus : (row.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
    }
    Rectangle {
        id: box
        anchors.left: parent.left
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        width: MyThemApp.dp(20)
        height: width
        radius: MyThemApp.dp(4)
        color: row.checked ? MyThemApp.red : "transparent"
        border.width: MyThemApp.dp(2)
        border.color: row.checked ? MyThemApp.red : MyThemApp.grey
        TintedIcon {
            objectName: "checkRowTick"
            anchors.centerIn: parent
            width: parent.width * 0.8
            height: width
            visible: row.checked
            source: "qrc:/assets/images/icons/check.png"
        }
    }
    Image {
        id: picture
        objectName: "checkRowPicture"
        anchors.left: box.right
        anchors.leftMargin: visible ? MyThemApp.dp(12) : 0
        anchors.verticalCenter: parent.verticalCenter
        visible: String(row.picture) !== ""
        width: visible ? MyThemApp.dp(27) : 0
        height: MyThemApp.dp(18)
        sourceSize.width: 96
        sourceSize.height: 64
        source: row.picture
        fillMode: Image.PreserveAspectFit
    }
    Text {
        objectName: "checkRowLabel"
        anchors.left: picture.right
        anchors.leftMargin: MyThemApp.dp(12)
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: "white"
        font.pixelSize: MyThemApp.mediumTitle
        font.bold: row.checked
        elide: Text.ElideRight
        // Set, so that a right-to-left layout mirrors it whatever the label's own script.
        horizontalAlignment: Text.AlignLeft
    }
}
