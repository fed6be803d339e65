import QtQuick
import Zentrova

// The download bar under a home card: what is stored, or how its download is going. It
// reads as a status (the count in the interface language's digits, "Updating" with the
// items received so far, or "waiting" while another list downloads); pressing it fetches
// the list again. While any download runs it ignores presses: one download at a time.
FocusPressable {
    id: bar
    required property string title
    property var count: undefined
    property bool ownBusy: false
    property bool anyBusy: false
    // Items of this list received so far while it downloads (0 before the first ones).
    property int received: 0

    readonly property bool hasCount: count !== undefined && count !== null
    readonly property string unit: title === qsTr("Live TV") ? qsTr("Channels")
                                  : title === qsTr("Movies") ? qsTr("movies") : qsTr("series")
    readonly property string label: ownBusy
        ? qsTr("Updating") + (received > 0 ? " · " + formatCount(received) : "")
        : (hasCount && !(anyBusy && count === 0) ? formatCount(count) + " " + unit : qsTr("waiting"))
    readonly property color textColor: ownBusy ? MyThemApp.red : "white"

    // 60,000 in English, ٦٠٬٠٠٠ in Arabic.
    function formatCount(value) {
        return Number(value).toLocaleString(Qt.locale(AppLanguage.language), "f", 0)
    }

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
    Rectangle {
        objectName: "downloadBarFocusRing"
        anchors.fill: parent
        visible: bar.focused
        color: "transparent"
        radius: MyThemApp.dp(10)
        border.width: MyThemApp.dp(3)
        border.color: MyThemApp.focus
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
                color: bar.focused || bar.hovered ? MyThemApp.focus : "white"
                opacity: bar.anyBusy ? 0.4 : 1
            }
        }
        Text {
            objectName: "downloadLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.label
            color: bar.textColor
            font.pixelSize: MyThemApp.dp(13)
            font.bold: bar.focused
        }
    }
}
