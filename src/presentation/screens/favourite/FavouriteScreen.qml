import QtQuick
import Zentrova

// The favourites of the active account, on three pages chosen in the column at the start:
// live channels (a list: a channel opens the live player with every favourite channel),
// movies and series (grids of posters that open their details). It opens on the live page
// and follows the favourites as they change.
FocusScope {
    id: page
    objectName: "favouriteScreen"
    property var argument

    readonly property alias controller: controller
    readonly property alias backButton: back
    readonly property alias pageList: pageList
    readonly property alias liveList: liveList
    readonly property alias grid: grid

    FavouriteController {
        id: controller
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    // The title bar: back, and the heart with the title.
    Row {
        id: appBar
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: MyThemApp.dp(10)
        height: MyThemApp.dp(56)
        spacing: MyThemApp.dp(20)

        IconButton {
            id: back
            objectName: "appBarBack"
            anchors.verticalCenter: parent.verticalCenter
            icon: "qrc:/assets/images/icons/back-arrow.png"
            iconSize: MyThemApp.dp(20)
            // The picture points left; in a right-to-left layout back is to the right.
            transform: Scale {
                origin.x: back.width / 2
                xScale: page.LayoutMirroring.enabled ? -1 : 1
            }
            onClicked: AppRouter.pop()
            KeyNavigation.down: pageList
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(10)
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: MyThemApp.dp(23)
                height: MyThemApp.dp(23)
                source: "qrc:/assets/images/icons/heart.png"
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("favourite")
                color: "white"
                font.pixelSize: MyThemApp.screenTitle
                font.bold: true
            }
        }
    }

    TvListView {
        id: pageList
        objectName: "pageList"
        anchors.left: parent.left
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        width: page.width * 0.15
        focus: true
        model: 3
        navAfter: controller.page === 0 ? liveList : grid
        navUp: back

        delegate: FocusScope {
            id: pageRow
            required property int index
            objectName: "pageRow" + index
            width: ListView.view.width - MyThemApp.dp(8)
            height: item.height + divider.height
            onActiveFocusChanged: if (activeFocus) pageList.takeCurrent(index)

            CardLiveItem {
                id: item
                width: parent.width
                focus: true
                title: [qsTr("lives"), qsTr("movies"), qsTr("series")][pageRow.index]
                selected: controller.page === pageRow.index
                showLeadingIcon: true
                icon: "qrc:/assets/images/icons/heart.png"
                onClicked: controller.page = pageRow.index
            }
            Rectangle {
                id: divider
                anchors.bottom: parent.bottom
                width: parent.width
                height: MyThemApp.dp(1)
                color: MyThemApp.panelLight
            }
        }
    }

    TvListView {
        id: liveList
        objectName: "favouriteLives"
        anchors.left: pageList.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: MyThemApp.dp(10)
        width: page.width * 0.2
        visible: controller.page === 0
        model: controller.lives
        navBefore: pageList
        navUp: back

        delegate: FocusScope {
            id: liveRow
            required property int index
            required property var name
            required property var stream_icon
            objectName: "favouriteLive" + index
            width: ListView.view.width - MyThemApp.dp(8)
            height: liveItem.height + liveDivider.height
            onActiveFocusChanged: if (activeFocus) liveList.takeCurrent(index)

            CardLiveItem {
                id: liveItem
                width: parent.width
                focus: true
                title: liveRow.name ? String(liveRow.name) : ""
                showLeadingIcon: true
                iconAddress: liveRow.stream_icon ? String(liveRow.stream_icon) : ""
                onClicked: controller.openLive(liveRow.index)
            }
            Rectangle {
                id: liveDivider
                anchors.bottom: parent.bottom
                width: parent.width
                height: MyThemApp.dp(1)
                color: MyThemApp.panelLight
            }
        }
    }

    PosterGrid {
        id: grid
        objectName: "favouritePosters"
        anchors.left: pageList.right
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: MyThemApp.dp(10)
        visible: controller.page !== 0
        model: controller.posters
        untitled: ""
        posterField: controller.page === 2 ? "cover" : "stream_icon"
        navBefore: pageList
        navUp: back
        onOpened: index => controller.openPoster(index)
    }
}
