import QtQuick
import QtQuick.Controls
import Zentrova

// The title bar of the catalogue screens (AppBarLive, AppBarMovie, AppBarSerie name their
// own screen): the back button, the three catalogue tabs, and with `showSearch` a search
// button that opens a field at the end of the row. The tab of the bar's own screen is
// marked and does nothing; another tab replaces the screen. Every change of the field's
// text is told whole by `searchChanged`; closing the search tells "" first and empties the
// field. On a big-screen device the remote's OK on the field opens the on-screen keyboard.
// Left and Right move along the bar (mirrored right to left); Down goes to `downTarget`.
FocusScope {
    id: bar
    // "live", "movies" or "series": the route of the bar's own screen.
    required property string screen
    property bool showSearch: false
    property Item downTarget: null
    property bool searchOpen: false
    readonly property alias backButton: back
    readonly property alias searchButton: searchAction
    readonly property alias searchField: field

    readonly property alias keyboardOpener: opener
    signal searchChanged(string text)

    implicitHeight: MyThemApp.dp(56)

    function toggleSearch() {
        if (searchOpen) {
            // Closed first, so that emptying the field tells nothing more.
            searchOpen = false
            searchChanged("")
            field.clear()
            searchAction.forceActiveFocus()
        } else {
            searchOpen = true
            field.forceActiveFocus()
        }
    }
    function openTab(route) {
        if (route !== screen)
            AppRouter.replace(route)
    }

    Row {
        id: start
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: MyThemApp.dp(20)

        IconButton {
            id: back
            objectName: "appBarBack"
            anchors.verticalCenter: parent.verticalCenter
            icon: "qrc:/assets/images/icons/back-arrow.png"
            iconSize: MyThemApp.dp(20)
            focus: true
            // The picture points left; in a right-to-left layout back is to the right.
            transform: Scale {
                origin.x: back.width / 2
                xScale: bar.LayoutMirroring.enabled ? -1 : 1
            }
            onClicked: AppRouter.pop()
            KeyNavigation.right: liveTab
            KeyNavigation.down: bar.downTarget
        }
        BarTabItem {
            id: liveTab
            objectName: "tabLive"
            anchors.verticalCenter: parent.verticalCenter
            icon: "qrc:/assets/images/live-stream.png"
            label: qsTr("Live TV")
            selected: bar.screen === "live"
            onClicked: bar.openTab("live")
            KeyNavigation.right: moviesTab
            KeyNavigation.down: bar.downTarget
        }
        BarTabItem {
            id: moviesTab
            objectName: "tabMovies"
            anchors.verticalCenter: parent.verticalCenter
            icon: "qrc:/assets/images/film-reel.png"
            label: qsTr("Movies")
            selected: bar.screen === "movies"
            onClicked: bar.openTab("movies")
            KeyNavigation.right: seriesTab
            KeyNavigation.down: bar.downTarget
        }
        BarTabItem {
            id: seriesTab
            objectName: "tabSeries"
            anchors.verticalCenter: parent.verticalCenter
            icon: "qrc:/assets/images/clapperboard.png"
            label: qsTr("Series")
            selected: bar.screen === "series"
            onClicked: bar.openTab("series")
            KeyNavigation.right: field.visible ? field : searchAction
            KeyNavigation.down: bar.downTarget
        }
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: MyThemApp.dp(10)

        TextField {
            id: field
            objectName: "appBarSearchField"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.searchOpen
            width: QueryApp.width * 0.2
            height: MyThemApp.dp(38)
            placeholderText: qsTr("search")
            placeholderTextColor: MyThemApp.grey
            color: "white"
            font.pixelSize: MyThemApp.dp(15)
            horizontalAlignment: TextInput.AlignLeft
            verticalAlignment: TextInput.AlignVCenter
            background: Rectangle {
                radius: MyThemApp.dp(5)
                color: MyThemApp.panelLight
                border.width: field.activeFocus ? MyThemApp.dp(1) : 0
                border.color: MyThemApp.focus
            }
            onTextChanged: if (bar.searchOpen) bar.searchChanged(text)
            TapHandler {
                enabled: QueryApp.isTV
                onTapped: opener.open()
            }
            Keys.onPressed: event => {
                const isReturn = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                // Enter is taken either way: the field has a single line.
                event.accepted = (QueryApp.isTV && opener.handleKey(event)) || isReturn
            }
            KeyNavigation.left: seriesTab
            KeyNavigation.right: searchAction
            KeyNavigation.down: bar.downTarget
        }
        IconButton {
            id: searchAction
            objectName: "appBarSearchButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.showSearch
            icon: bar.searchOpen ? "qrc:/assets/images/icons/close.png" : "qrc:/assets/images/icons/search.png"
            iconSize: MyThemApp.dp(20)
            onClicked: bar.toggleSearch()
            KeyNavigation.left: field.visible ? field : seriesTab
            KeyNavigation.down: bar.downTarget
        }
    }

    InputSheetOpener {
        id: opener
        field: field
    }
}
