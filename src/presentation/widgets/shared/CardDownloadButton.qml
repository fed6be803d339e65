import QtQuick
import Zentrova

// The download bar under a home card: the stored count, or the state of its download.
// While any download runs it ignores presses: one download at a time.
FocusPressable {
    id: bar
    required property string title
    property var count: undefined
    property bool ownBusy: false
    property bool anyBusy: false

    readonly property bool hasCount: count !== undefined && count !== null
    readonly property string unit: title === qsTr("Live TV") ? qsTr("Channels")
                                  : title === qsTr("Movies") ? qsTr("movies") : qsTr("series")
    readonly property string label: hasCount ? count + " " + unit + " "
                                             : (ownBusy ? qsTr("Updating") : qsTr("Download"))
    readonly property color textColor: ownBusy ? MyThemApp.red : (hovered ? MyThemApp.focus : "white")

    enabled: !anyBusy

    Rectangle {
        anchors.fill: parent
        color: bar.focused ? Constants.focusColor : MyThemApp.panel
        border.width: MyThemApp.dp(0.5)
        border.color: bar.ownBusy ? MyThemApp.red : Qt.rgba(0x1E / 255, 0x1A / 255, 0x25 / 255, 0.5)
        radius: MyThemApp.dp(10)
        // Only the bottom corners are rounded.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: parent.radius
            color: parent.color
        }
    }
    Row {
        anchors.centerIn: parent
        spacing: MyThemApp.dp(10)
        Item {
            width: MyThemApp.dp(18)
            height: MyThemApp.dp(18)
            anchors.verticalCenter: parent.verticalCenter
            LoadingDots {
                anchors.centerIn: parent
                visible: bar.ownBusy
                color: MyThemApp.red
                size: MyThemApp.dp(18)
            }
            TintedIcon {
                anchors.fill: parent
                visible: !bar.ownBusy
                source: "qrc:/assets/images/icons/refresh.png"
                color: bar.hovered ? MyThemApp.focus : "white"
            }
        }
        Text {
            objectName: "downloadLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.label
            color: bar.textColor
            font.pixelSize: MyThemApp.dp(bar.hovered ? 12 : 13)
        }
    }
}
