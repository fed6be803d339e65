import QtQuick
import Zentrova

// The movies of the active account: the category column and the grid of posters of the
// chosen list; the title bar's search lists those whose name holds the text. A poster opens
// its details; coming back finds the screen as it was left.
FocusScope {
    id: page
    objectName: "moviesScreen"
    property var argument

    readonly property alias controller: controller
    readonly property alias appBar: appBar
    readonly property alias categoryList: catalogue.categoryList
    readonly property alias grid: catalogue.grid
    readonly property alias parentalDialog: catalogue.parentalDialog

    MoviesController {
        id: controller
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    AppBarMovie {
        id: appBar
        objectName: "appBarMovies"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        showSearch: true
        downTarget: catalogue.categoryList
        onSearchChanged: text => controller.search(text)
    }

    PosterCatalogue {
        id: catalogue
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        focus: true
        controller: controller
        untitled: qsTr("Movie")
        posterField: "stream_icon"
        navUp: appBar.backButton
    }

    // The first frame is up: the first list is read.
    // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
    Component.onCompleted: Qt.callLater(controller.start) // qmllint disable type
}
