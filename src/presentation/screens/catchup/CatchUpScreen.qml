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
    readonly property alias previewControls: preview.controls
    readonly property alias favouriteButton: preview.favouriteButton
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
        preview.controls.forceActiveFocus(Qt.TabFocusReason)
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
            required property string category_id
            objectName: "categoryRow" + index
            width: ListView.view.width - MyThemApp.dp(8)
            height: categoryItem.height
            onActiveFocusChanged: if (activeFocus) categoryList.takeCurrent(index)

            CardLiveItem {
                id: categoryItem
                width: parent.width
                focus: true
                title: categoryRow.name
                selected: controller.selectedCategoryId === categoryRow.category_id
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
        navAfter: preview.visible ? preview.controls : null
        navUp: appBar.backButton
        header: Item { height: MyThemApp.dp(10) }
        footer: Item { height: MyThemApp.dp(10) }

        delegate: ChannelRow {
            list: channelList
            selected: controller.markedRow === index
            onChosen: index => controller.chooseChannel(index)
            onOffsetAsked: (epgChannelId, name, from) => offsetDialog.askFor(epgChannelId, name, from)
        }
    }

    LivePreviewPanel {
        id: preview
        objectName: "catchupPreview"
        anchors.left: channelList.right
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        visible: controller.hasCurrent
        player: player
        controller: controller
        channelList: channelList
        upTarget: appBar.backButton
        pictureHeight: page.height / 2
        airing: controller.playingProgramme < 0
        expandInto: page
        expanded: page.expanded
        onOpenFullScreen: {
            if (controller.playingProgramme >= 0)
                page.setExpanded(!page.expanded)
            else
                controller.openFullScreen()
        }
        onFavouriteDownPressed: event => {
            if (programmeList.count === 0)
                return
            if (programmeList.currentIndex < 0)
                programmeList.currentIndex = 0
            programmeList.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }

        Text {
            id: programmesTitle
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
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
            navUp: preview.favouriteButton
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
