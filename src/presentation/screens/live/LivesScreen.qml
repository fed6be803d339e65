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
    readonly property alias previewControls: controls
    readonly property alias favouriteButton: favouriteButton
    readonly property alias parentalDialog: parentalDialog
    readonly property alias offsetDialog: offsetDialog
    readonly property real columnWidth: Math.min(width * 0.22, MyThemApp.dp(300))

    MpvPlayer {
        id: player
    }
    LivesController {
        id: controller
        player: player
        preview: previewVideo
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
        navAfter: channelList.visible ? channelList : controls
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
        navAfter: controls
        navUp: appBar.backButton
        header: Item { height: MyThemApp.dp(10) }
        footer: Item { height: MyThemApp.dp(10) }

        delegate: FocusScope {
            id: channelRow
            required property int index
            required property var name
            required property var stream_id
            required property var stream_icon
            required property var epg_channel_id
            objectName: "channelRow" + index
            width: ListView.view.width - MyThemApp.dp(8)
            height: channelItem.height + channelDivider.height
            onActiveFocusChanged: if (activeFocus) channelList.takeCurrent(index)
            // The menu key (or a long press) sets this channel's guide offset.
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Menu) {
                    event.accepted = true
                    channelRow.askOffset()
                }
            }
            function askOffset() {
                offsetDialog.askFor(nowNext.epgChannelId, nowNext.name, channelItem)
            }

            NowNextLine {
                id: nowNext
                epgChannelId: channelRow.epg_channel_id ? String(channelRow.epg_channel_id) : ""
                name: channelRow.name ? String(channelRow.name) : ""
            }
            CardLiveItem {
                id: channelItem
                guideTitle: nowNext.title
                guideProgress: nowNext.progress
                width: parent.width
                focus: true
                title: channelRow.name ? String(channelRow.name) : qsTr("channel") + " " + channelRow.index
                selected: controller.hasCurrent && String(channelRow.stream_id) === controller.currentStreamId
                showLeadingIcon: true
                iconAddress: channelRow.stream_icon ? String(channelRow.stream_icon) : ""
                onClicked: controller.chooseChannel(channelRow.index)
                holdable: true
                onPressedAndHeld: channelRow.askOffset()
            }
            Rectangle {
                id: channelDivider
                anchors.bottom: parent.bottom
                width: parent.width
                height: MyThemApp.dp(1)
                color: MyThemApp.panelLight
            }
        }
    }

    FocusScope {
        id: preview
        objectName: "livePreview"
        anchors.left: channelList.right
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        visible: controller.listShown && controller.hasCurrent

        // Past the start of the controls, the focus goes back to the channel column.
        Keys.onPressed: event => {
            const back = page.LayoutMirroring.enabled ? Qt.Key_Right : Qt.Key_Left
            if (event.key === back) {
                channelList.forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            }
        }

        Rectangle {
            id: screen
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: MyThemApp.dp(10)
            height: page.height / 2
            color: "black"

            // The picture's place; the full-window page borrows the picture itself.
            Item {
                id: previewFrame
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height * 16 / 9)
                height: width * 9 / 16

                VideoOutput {
                    id: previewVideo
                    objectName: "previewVideo"
                    anchors.fill: parent
                    player: player
                    activeFocusOnTab: false
                }
            }
            StreamStatus {
                player: player
            }
            MainLiveControls {
                id: controls
                objectName: "previewControls"
                anchors.fill: parent
                player: player
                channel: controller.currentChannel
                channelId: controller.currentStreamId
                onOpenFullScreen: controller.openFullScreen()
                Keys.onDownPressed: favouriteButton.forceActiveFocus(Qt.TabFocusReason)
                Keys.onUpPressed: appBar.backButton.forceActiveFocus(Qt.TabFocusReason)
            }
        }

        Item {
            id: nameRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: screen.bottom
            height: MyThemApp.dp(44)

            Text {
                objectName: "previewName"
                anchors.left: parent.left
                anchors.right: favouriteButton.left
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                text: controller.currentName
                color: "white"
                font.pixelSize: MyThemApp.dp(16)
                font.bold: true
                elide: Text.ElideRight
            }
            LiveFavouriteMark {
                id: favouriteMark
                channel: controller.currentChannel
            }
            FavouriteButton {
                id: favouriteButton
                objectName: "favouriteButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                favourite: favouriteMark.favourite
                onClicked: favouriteMark.toggle()
                KeyNavigation.up: controls
            }
        }

        CardEpgStream {
            id: epgCard
            objectName: "epgCard"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: nameRow.bottom
            anchors.bottom: parent.bottom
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
