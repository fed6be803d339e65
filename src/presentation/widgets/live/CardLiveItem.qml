import QtQuick
import Zentrova

// One row of the catalogue lists: categories and channels of the live TV, catch-up, movies
// and series screens, the tabs of the favourites and settings lists. An optional leading
// picture (a network icon, else `icon`, else a TV symbol), the title on one line, and after
// it `icon` again when the row is locked; for a channel with a stored guide, the running
// programme's title under it with a thin bar of how far it has run. Red while selected; a
// ring in the focus colour while focused.
// Enter, the remote's OK or a click emit `clicked`.
FocusPressable {
    id: row
    required property string title
    property bool selected: false
    property bool showLeadingIcon: false
    property bool locked: false
    // A picture address for the leading icon; empty draws `icon` (or the TV symbol).
    property string iconAddress
    property url icon
    // The running programme; empty shows no guide line. Progress from 0 to 1, -1 without a
    // known end (no bar).
    property string guideTitle
    property real guideProgress: -1

    readonly property color tint: selected ? MyThemApp.red : "white"
    readonly property url tvSymbol: "qrc:/assets/images/icons/tv.png"

    implicitWidth: MyThemApp.dp(200)
    hoverRadius: MyThemApp.dp(5)
    implicitHeight: content.implicitHeight + MyThemApp.dp(30)

    Rectangle {
        anchors.fill: parent
        radius: MyThemApp.dp(5)
        color: MyThemApp.background
        Rectangle {
            objectName: "cardLiveItemFocus"
            anchors.fill: parent
            radius: parent.radius
            visible: row.focused
            color: MyThemApp.focusTint
            border.width: MyThemApp.focusRing
            border.color: MyThemApp.focus
        }
    }

    Row {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        spacing: MyThemApp.dp(13)

        Item {
            id: leading
            visible: row.showLeadingIcon
            anchors.verticalCenter: parent.verticalCenter
            width: row.iconAddress !== "" ? MyThemApp.dp(30) : MyThemApp.dp(18)
            height: MyThemApp.dp(row.iconAddress !== "" ? 30 : 18)

            Image {
                id: picture
                objectName: "cardLiveItemPicture"
                anchors.fill: parent
                visible: row.iconAddress !== "" && status === Image.Ready
                source: row.iconAddress
                sourceSize.width: width * 2
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            // Without an address: the given symbol or a TV, red when selected. When the
            // picture cannot be shown: a white TV, a little larger when selected.
            TintedIcon {
                objectName: "cardLiveItemSymbol"
                readonly property bool standsIn: row.iconAddress !== ""
                readonly property real side: MyThemApp.dp(standsIn ? (row.selected ? 18 : 17) : 18)
                anchors.centerIn: parent
                width: side
                height: side
                visible: !picture.visible
                source: standsIn || String(row.icon) === "" ? row.tvSymbol : row.icon
                color: standsIn ? "white" : row.tint
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - (leading.visible ? leading.width + content.spacing : 0)
                   - (trailing.visible ? trailing.width + MyThemApp.dp(5) + content.spacing : 0)
            spacing: MyThemApp.dp(3)

            Text {
                objectName: "cardLiveItemTitle"
                width: parent.width
                text: row.title
                color: row.tint
                font.pixelSize: MyThemApp.rowText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "cardLiveItemNow"
                width: parent.width
                visible: row.guideTitle !== ""
                text: row.guideTitle
                color: MyThemApp.textDim
                font.pixelSize: MyThemApp.rowDetail
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
            }
            Rectangle {
                objectName: "cardLiveItemProgress"
                width: parent.width
                height: MyThemApp.dp(2)
                visible: row.guideTitle !== "" && row.guideProgress >= 0
                color: MyThemApp.panelLight
                Rectangle {
                    // Filled from the reading direction's start (mirrored in Arabic).
                    x: row.LayoutMirroring.enabled ? parent.width - width : 0
                    width: parent.width * Math.max(0, row.guideProgress)
                    height: parent.height
                    color: MyThemApp.red
                }
            }
        }
        TintedIcon {
            id: trailing
            objectName: "cardLiveItemLock"
            visible: row.locked
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(18)
            height: MyThemApp.dp(18)
            source: row.icon
            color: row.tint
        }
    }
}
