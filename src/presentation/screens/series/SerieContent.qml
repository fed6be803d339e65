import QtQuick
import Zentrova

// One series' details over a slideshow of its pictures: the poster and its stars, the title, the fields
// the panel gives, and the buttons favourite, watch (the seasons screen) and trailer. A spinner while the
// details load; a reload block when they cannot be had.
FocusScope {
    id: page
    objectName: "serieContent"
    property var argument

    readonly property alias controller: controller
    readonly property alias appBar: appBar
    readonly property alias body: body

    SerieContentController {
        id: controller
        argument: page.argument
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    DetailsBody {
        id: body
        anchors.fill: parent
        focus: true
        topInset: appBar.height
        navUp: appBar.backButton
        pictures: controller.pictures
        loading: controller.loading
        hasDetails: controller.hasDetails
        name: controller.name
        poster: controller.cover
        rating: controller.rating
        progress: -1
        fields: [
            { label: qsTr("movie_1"), value: controller.director, icon: "qrc:/assets/images/icons/film.png", long: false },
            { label: qsTr("movie_2"), value: controller.releaseDate, icon: "qrc:/assets/images/icons/calendar.png", long: false },
            { label: qsTr("movie_3"), value: controller.cast, icon: "qrc:/assets/images/icons/people.png", long: true },
            { label: qsTr("movie_4"), value: controller.genre, icon: "qrc:/assets/images/icons/film.png", long: true }
        ]
        plot: controller.plot
        trailer: controller.trailer
        favourite: controller.favourite
        onReload: controller.reload()
        onToggleFavourite: controller.toggleFavourite()
        onPlay: controller.openSeasons()
    }

    AppBarSerie {
        id: appBar
        objectName: "appBarSerie"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        downTarget: controller.hasDetails ? body.playButton : body.noData.reloadButton
    }
}
