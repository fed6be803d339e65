import QtQuick
import QtQuick.Controls
import Zentrova

// Catch-up TV: the categories holding archive channels, the archive channels of the chosen
// one, and the preview of the chosen channel played through the panel's time shift, with
// its name, favourite button and recorded programmes. Choosing the previewed channel again
// opens it over the whole window in catch-up mode; the preview starts afresh on the channel
// that page ended on. A recorded programme plays in the preview from its own start; the
// preview's full-window button then lets the picture fill the window (Back returns).
FocusScope {
    id: page
    objectName: "catchUpScreen"
    property var argument
    // A recorded programme fills the window.
    property bool expanded: false

    readonly property alias controller: controller
    readonly property alias player: player
    readonly property alias appBar: appBar
    readonly property alias categoryList: categoryList
    readonly property alias channelList: channelList
    readonly property alias programmeList: programmeList
    readonly property alias previewControls: controls
    readonly property alias favouriteButton: favouriteButton
    readonly property alias parentalDialog: parentalDialog
    readonly property alias offsetDialog: offsetDialog
    readonly property real columnWidth: Math.min(width * 0.25, MyThemApp.dp(300))

    MpvPlayer {
        id: player
    }
    CatchupController {
        id: controller
        player: player
        onParentalCodeNeeded: categoryId => {
            parentalDialog.categoryId = categoryId
            parentalDialog.ask(categoryList)
        }
        onPlayingProgrammeChanged: if (controller.playingProgramme < 0) page.expanded = false
    }

    function setExpanded(on) {
        expanded = on
        controls.forceActiveFocus(Qt.TabFocusReason)
    }

    Keys.onPressed: event => {
        if (page.expanded && event.key === Qt.Key_Escape) {
            event.accepted = true
            page.setExpanded(false)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    AppBarCatchUp {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        downTarget: categoryList
        onRefreshClicked: controller.refresh()
    }

    TvListView {
        id: categoryList
        objectName: "categoryList"
        anchors.left: parent.left
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        width: page.columnWidth
        focus: true
        model: controller.categories
        spacing: MyThemApp.dp(10)
        navAfter: channelList.visible ? channelList : null
        navUp: appBar.backButton
        header: Item { height: MyThemApp.dp(10) }
        footer: Item { height: MyThemApp.dp(10) }

        delegate: FocusScope {
            id: categoryRow
            required property int index
            required property string name
            required property string categoryId
            objectName: "categoryRow" + index
            width: ListView.view.width - MyThemApp.dp(8)
            height: categoryItem.height
            onActiveFocusChanged: if (activeFocus) categoryList.takeCurrent(index)

            CardLiveItem {
                id: categoryItem
                width: parent.width
                focus: true
                title: categoryRow.name
                selected: controller.selectedCategoryId === categoryRow.categoryId
                onClicked: controller.chooseCategoryRow(categoryRow.index)
            }
        }
    }

    Text {
        objectName: "noCatchup"
        anchors.centerIn: parent
        visible: categoryList.count === 0
        text: qsTr("no_catchup_channels")
        color: MyThemApp.textDim
        font.pixelSize: MyThemApp.mediumTitle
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
        model: controller.channels
        spacing: MyThemApp.dp(10)
        navBefore: categoryList
        navAfter: preview.visible ? controls : null
        navUp: appBar.backButton
        header: Item { height: MyThemApp.dp(10) }
        footer: Item { height: MyThemApp.dp(10) }

        delegate: FocusScope {
            id: channelRow
            required property int index
            required property var name
            required property var stream_icon
            required property var epg_channel_id
            objectName: "channelRow" + index
            width: ListView.view.width - MyThemApp.dp(8)
            height: channelItem.height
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
                title: channelRow.name ? String(channelRow.name) : ""
                selected: controller.markedRow === channelRow.index
                showLeadingIcon: true
                iconAddress: channelRow.stream_icon ? String(channelRow.stream_icon) : ""
                onClicked: controller.chooseChannel(channelRow.index)
                holdable: true
                onPressedAndHeld: channelRow.askOffset()
            }
        }
    }

    FocusScope {
        id: preview
        objectName: "catchupPreview"
        anchors.left: channelList.right
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        visible: controller.hasCurrent

        // Past the start of the controls, the focus goes back to the channel column.
        Keys.onPressed: event => {
            const back = page.LayoutMirroring.enabled ? Qt.Key_Right : Qt.Key_Left
            if (event.key === back && !page.expanded) {
                channelList.forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            }
        }

        // Where the picture sits while it does not fill the window.
        Item {
            id: screenSlot
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: MyThemApp.dp(10)
            height: page.height / 2
        }

        Rectangle {
            id: screen
            objectName: "catchupScreenArea"
            parent: page.expanded ? page : preview
            z: page.expanded ? 10 : 0
            x: page.expanded ? 0 : screenSlot.x
            y: page.expanded ? 0 : screenSlot.y
            width: page.expanded ? page.width : screenSlot.width
            height: page.expanded ? page.height : screenSlot.height
            color: "black"

            VideoOutput {
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height * 16 / 9)
                height: width * 9 / 16
                player: player
                activeFocusOnTab: false
            }
            MainLiveControls {
                id: controls
                objectName: "previewControls"
                anchors.fill: parent
                player: player
                channel: controller.currentChannel
                channelId: controller.currentStreamId
                airing: controller.playingProgramme < 0
                onOpenFullScreen: {
                    if (controller.playingProgramme >= 0)
                        page.setExpanded(!page.expanded)
                    else
                        controller.openFullScreen()
                }
                Keys.onDownPressed: if (!page.expanded) favouriteButton.forceActiveFocus(Qt.TabFocusReason)
                Keys.onUpPressed: if (!page.expanded) appBar.backButton.forceActiveFocus(Qt.TabFocusReason)
            }
        }

        Item {
            id: nameRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: screenSlot.bottom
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
                Keys.onDownPressed: {
                    if (programmeList.count === 0)
                        return
                    if (programmeList.currentIndex < 0)
                        programmeList.currentIndex = 0
                    programmeList.forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }

        Text {
            id: programmesTitle
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: nameRow.bottom
            horizontalAlignment: Text.AlignLeft
            text: qsTr("recorded_programmes")
            color: MyThemApp.textDim
            font.pixelSize: MyThemApp.smallHeading
            font.bold: true
        }

        TvListView {
            id: programmeList
            objectName: "programmeList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: programmesTitle.bottom
            anchors.bottom: parent.bottom
            anchors.topMargin: MyThemApp.dp(6)
            anchors.bottomMargin: MyThemApp.dp(10)
            model: controller.programmes
            spacing: MyThemApp.dp(6)
            navUp: favouriteButton
            navBefore: channelList

            delegate: FocusScope {
                id: programmeRow
                required property int index
                required property string title
                required property string day
                required property string time
                objectName: "programmeRow" + index
                width: ListView.view.width - MyThemApp.dp(8)
                height: programmeItem.height
                onActiveFocusChanged: if (activeFocus) programmeList.takeCurrent(index)

                CardLiveItem {
                    id: programmeItem
                    width: parent.width
                    focus: true
                    title: programmeRow.day + "  " + programmeRow.time + "   " + programmeRow.title
                    selected: controller.playingProgramme === programmeRow.index
                    onClicked: controller.chooseProgramme(programmeRow.index)
                }
            }

            Text {
                objectName: "programmesEmpty"
                anchors.centerIn: parent
                visible: programmeList.count === 0
                text: controller.programmes.loading ? qsTr("loading_programmes") : qsTr("no_recorded_programmes")
                color: MyThemApp.textDim
                font.pixelSize: MyThemApp.smallTitle
            }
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
}
