import QtQuick
import QtQuick.Controls
import Zentrova

// The seasons of one series over its cover: a column of seasons, the one holding the
// focus chosen at once, and the episodes of the chosen season with their pictures, plots,
// lengths and how much of each was watched. An episode opens the episode player; coming
// back finds the same season and the episode's progress.
FocusScope {
    id: page
    objectName: "serieSeasons"
    property var argument

    readonly property alias controller: controller
    readonly property alias appBar: appBar
    readonly property alias seasonList: seasonList
    readonly property alias episodeList: episodeList

    SerieSeasonsController {
        id: controller
        argument: page.argument
        onDetailsChanged: if (controller.hasDetails && controller.seasons.length > 0) seasonList.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }
    CardMovieImagesBackground {
        anchors.fill: parent
        pictures: [controller.cover]
    }

    AppBarSerie {
        id: appBar
        objectName: "appBarSerie"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        downTarget: seasonList
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: controller.loading
        visible: running
    }
    Text {
        objectName: "noData"
        anchors.centerIn: parent
        visible: !controller.loading && !controller.hasDetails
        text: qsTr("NO DATA")
        color: "white"
        font.pixelSize: MyThemApp.dp(18)
        font.bold: true
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        visible: !controller.loading && controller.hasDetails

        TvListView {
            id: seasonList
            objectName: "seasonList"
            anchors.left: parent.left
            anchors.leftMargin: MyThemApp.dp(10)
            anchors.verticalCenter: parent.verticalCenter
            width: page.width * 0.22
            height: Math.min(parent.height, contentHeight)
            focus: true
            model: controller.seasons
            navAfter: episodeList
            navUp: appBar.backButton

            delegate: FocusScope {
                id: seasonRow
                required property int index
                required property int modelData
                objectName: "seasonRow" + index
                width: ListView.view.width
                height: season.height
                CardSeasonItem {
                    id: season
                    width: parent.width
                    focus: true
                    season: seasonRow.modelData
                    selected: controller.selectedSeason === seasonRow.modelData
                    onFocusMoved: focused => {
                        if (focused)
                            seasonList.takeCurrent(seasonRow.index)
                        controller.selectedSeason = seasonRow.modelData
                    }
                    onClicked: controller.selectedSeason = seasonRow.modelData
                }
            }
        }

        TvListView {
            id: episodeList
            objectName: "episodeList"
            anchors.left: seasonList.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.leftMargin: MyThemApp.dp(10)
            anchors.rightMargin: MyThemApp.dp(10)
            spacing: MyThemApp.dp(10)
            model: controller.episodes
            // A new season's episodes start with none current: the first one is, so that
            // the focus has a row to go to.
            onCountChanged: if (count > 0 && currentIndex < 0) currentIndex = 0
            navBefore: seasonList
            navUp: appBar.backButton
            header: Item { height: MyThemApp.dp(10) }
            footer: Item { height: MyThemApp.dp(10) }

            delegate: FocusScope {
                id: episodeRow
                required property int index
                required property int number
                required property string title
                required property string plot
                required property string image
                required property string duration
                required property bool hasInfo
                required property real progress
                objectName: "episodeRow" + index
                width: ListView.view.width - MyThemApp.dp(8)
                height: episode.height
                onActiveFocusChanged: if (activeFocus) episodeList.takeCurrent(index)

                CardEpisodeItem {
                    id: episode
                    width: parent.width
                    height: implicitHeight
                    focus: true
                    screenWidth: page.width
                    screenHeight: page.height
                    number: episodeRow.number
                    title: episodeRow.title
                    plot: episodeRow.plot
                    image: episodeRow.image
                    duration: episodeRow.duration
                    hasInfo: episodeRow.hasInfo
                    progress: episodeRow.progress
                    onClicked: controller.playEpisode(episodeRow.index)
                }
            }
        }
    }
}
