import QtQuick
import QtQuick.Controls
import Zentrova

// The live channels of the active account: the category column, the channel column of the
// chosen category, and the preview of the chosen channel with its name, favourite button
// and programme guide. Choosing the previewed channel again opens it over the whole window,
// which takes the preview's picture and player along while they play that channel; the
// preview goes on with the channel that page ended on. The column holding the focus is
// drawn at full strength, the other one dimmed.
FocusScope {
    id: page
    objectName: "livesScreen"
    property var argument

    readonly property alias controller: controller
    readonly property alias player: player
    readonly property alias appBar: appBar
    readonly property alias categoryList: categoryList
    readonly property alias channelList: channelList
    readonly property alias previewControls: preview.controls
    readonly property alias favouriteButton: preview.favouriteButton
    readonly property alias parentalDialog: parentalDialog
    readonly property alias offsetDialog: offsetDialog
    readonly property real columnWidth: Math.min(width * 0.22, MyThemApp.dp(300))

    MpvPlayer {
        id: player
    }
    LivesController {
        id: controller
        player: player
        preview: preview.video
        onParentalCodeNeeded: categoryId => {
            parentalDialog.categoryId = categoryId
            parentalDialog.ask(categoryList)
        }
        // The same channel given again (back from the full window): its guide is asked
        // anew. Another channel is asked for by the card's own binding.
        onCurrentChanged: {
            if (epgCard.guide.streamId === controller.currentStreamId && !epgCard.guide.loading)
                epgCard.guide.refresh()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    AppBarLive {
        id: appBar
        objectName: "appBarLive"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        showSearch: true
        downTarget: categoryList
        onSearchChanged: text => controller.search(text)
    }

    CategoryColumn {
        id: categoryList
        objectName: "categoryList"
        anchors.left: parent.left
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        width: page.columnWidth
        opacity: controller.categoriesFocused ? 1 : 0.5
        focus: true
        currentIndex: 1
        model: controller.categories
        filterOpen: controller.filterOpen
        selectedEntry: controller.selectedEntry
        selectedCategoryId: controller.selectedCategoryId
        navAfter: channelList.visible ? channelList : preview.controls
        navUp: appBar.backButton
        onChosen: row => controller.chooseCategoryRow(row)
        onFilterEdited: text => controller.setFilterText(text)
        onFilterCleared: controller.closeFilter()
        onRowFocusChanged: focused => controller.categoriesFocused = focused
    }

    TvListView {
        id: channelList
        objectName: "channelList"
        anchors.left: categoryList.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(6)
        width: page.columnWidth
        visible: controller.listShown
        opacity: controller.categoriesFocused ? 0.5 : 1
        model: controller.channels
        navBefore: categoryList
        navAfter: preview.controls
        navUp: appBar.backButton
        header: Item { height: MyThemApp.dp(10) }
        footer: Item { height: MyThemApp.dp(10) }

        delegate: ChannelRow {
            list: channelList
            divided: true
            fallbackName: qsTr("channel") + " " + index
            selected: controller.hasCurrent && String(stream_id) === controller.currentStreamId
            onChosen: index => controller.chooseChannel(index)
            onOffsetAsked: (epgChannelId, name, from) => offsetDialog.askFor(epgChannelId, name, from)
        }
    }

    LivePreviewPanel {
        id: preview
        objectName: "livePreview"
        anchors.left: channelList.right
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        visible: controller.listShown && controller.hasCurrent
        player: player
        controller: controller
        channelList: channelList
        upTarget: appBar.backButton
        pictureHeight: page.height / 2
        onOpenFullScreen: controller.openFullScreen()

        CardEpgStream {
            id: epgCard
            objectName: "epgCard"
            anchors.fill: parent
            anchors.bottomMargin: MyThemApp.dp(10)
            streamId: controller.currentStreamId
        }
    }

    DialogChannelOffset {
        id: offsetDialog
        rightToLeft: page.LayoutMirroring.enabled
    }
    DialogParental {
        id: parentalDialog
        property string categoryId
        rightToLeft: page.LayoutMirroring.enabled
        onAnswered: accepted => {
            if (accepted)
                controller.openCategory(categoryId)
        }
    }

    // The first frame is up: the first list is read and played.
    // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
    Component.onCompleted: Qt.callLater(controller.start) // qmllint disable type
}
