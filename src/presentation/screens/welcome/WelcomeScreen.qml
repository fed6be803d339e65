import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentrova

// The hub after login: live TV, movies and series with their counts and download bars,
// catch-up, the account's dates, favourites and settings. After a first login it
// downloads the whole catalogue once.
FocusScope {
    id: page
    objectName: "welcomeScreen"
    property var argument

    readonly property bool bigLayout: QueryApp.isTV && !QueryApp.isWebMobile
    readonly property real sideMargin: MyThemApp.dp(bigLayout ? 100 : 30)
    // The width left to the body decides; the margins do not depend on it (no binding loop).
    readonly property bool narrow: width - 2 * sideMargin < MyThemApp.dp(600)
    readonly property var download: DownloadCubit.state
    readonly property bool done: download.allDone
    // The counts last published; a card keeps showing its count while another list downloads.
    property var counts: undefined
    function rememberCounts() {
        if (download.allDone)
            counts = { lives: download.lives, movies: download.movies, series: download.series }
    }
    onDownloadChanged: rememberCounts()
    readonly property bool anyBusy: download.anyLoading

    WelcomeController {
        id: controller
        onDownloadFailed: message => Toast.showWarningToast(qsTr("download_failed"), message)
    }
    // A page leaving the stack lives on through its pop transition; it is closed already.
    StackView.onRemoved: controller.close()

    Component.onCompleted: {
        rememberCounts()
        controller.start()
        // After the first frame: the focus goes to the live card, and a second later the
        // first-download mark is checked.
        // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
        Qt.callLater(function() { // qmllint disable type
            liveSection.card.cardItem.forceActiveFocus()
            controller.scheduleFirstDownloadCheck()
        })
    }

    Rectangle {
        anchors.fill: parent
        color: Constants.kDecorBackground
    }

    // The title bar.
    Item {
        id: appBar
        objectName: "appBarWelcome"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: page.bigLayout ? MyThemApp.dp(15) : 0
        height: MyThemApp.dp(70)

        Image {
            anchors.left: parent.left
            anchors.leftMargin: MyThemApp.dp(15)
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(20)
            height: MyThemApp.dp(20)
            source: "qrc:/assets/images/icon.png"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: MyThemApp.dp(10)
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(6)
            IconButton {
                id: bellButton
                objectName: "notificationsButton"
                icon: "qrc:/assets/images/icons/bell.png"
                tooltip: qsTr("notifications")
                KeyNavigation.right: heartButton
                KeyNavigation.down: liveSection.card
            }
            IconButton {
                id: heartButton
                objectName: "favouritesButton"
                icon: "qrc:/assets/images/icons/heart.png"
                tooltip: qsTr("favourite")
                onClicked: AppRouter.push("favourite")
                KeyNavigation.left: bellButton
                KeyNavigation.right: gearButton
                KeyNavigation.down: seriesSection.card
            }
            IconButton {
                id: gearButton
                objectName: "settingsButton"
                icon: "qrc:/assets/images/icons/gear.png"
                tooltip: qsTr("settings")
                onClicked: AppRouter.push("settings")
                KeyNavigation.left: heartButton
                KeyNavigation.down: seriesSection.card
            }
        }
    }

    component Section: ColumnLayout {
        id: section
        property alias card: card
        property alias extra: extraLoader.sourceComponent
        property url icon
        property url background
        property string title
        property var count
        property bool ownBusy
        property Item leftTarget
        property Item rightTarget
        property Item upTarget
        readonly property Item extraItem: extraLoader.item as Item
        signal open()
        signal download()
        spacing: MyThemApp.dp(15)

        CardWelcomeTv {
            id: card
            objectName: section.objectName + "Card"
            Layout.fillWidth: true
            Layout.fillHeight: true
            icon: section.icon
            backgroundImage: section.background
            title: section.title
            count: section.count
            hasDownload: true
            anyDownloadBusy: page.anyBusy
            ownDownloadBusy: section.ownBusy
            received: DownloadCubit.received
            onClicked: section.open()
            onDownloadClicked: section.download()
            KeyNavigation.left: section.leftTarget
            KeyNavigation.right: section.rightTarget
            KeyNavigation.up: section.upTarget
            KeyNavigation.down: section.extraItem && section.extraItem.activeFocusOnTab ? section.extraItem : null
        }
        Loader {
            id: extraLoader
            Layout.fillWidth: true
            Layout.preferredHeight: section.extraItem ? section.extraItem.implicitHeight : 0
        }
    }

    component InfoStrip: Rectangle {
        id: strip
        property url icon
        property string text
        property bool warning: false
        implicitHeight: MyThemApp.dp(50)
        radius: MyThemApp.dp(10)
        color: warning ? MyThemApp.darkRed : MyThemApp.panel
        border.width: warning ? 1 : 0
        border.color: MyThemApp.red
        Row {
            anchors.left: parent.left
            anchors.leftMargin: MyThemApp.dp(14)
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(10)
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: MyThemApp.dp(20)
                height: MyThemApp.dp(20)
                source: strip.icon
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: strip.text
                color: "white"
                font.pixelSize: MyThemApp.smallTitle
            }
        }
    }

    Flickable {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: page.narrow ? MyThemApp.dp(20) : page.sideMargin
        anchors.rightMargin: anchors.leftMargin
        anchors.topMargin: MyThemApp.dp(page.bigLayout ? 50 : 10)
        contentWidth: width
        contentHeight: page.narrow ? sections.implicitHeight + MyThemApp.dp(30) : height
        interactive: page.narrow
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        GridLayout {
            id: sections
            width: body.width
            height: page.narrow ? implicitHeight : body.height - MyThemApp.dp(20)
            columns: page.narrow ? 1 : 3
            columnSpacing: MyThemApp.dp(20)
            rowSpacing: MyThemApp.dp(20)

            Section {
                id: liveSection
                objectName: "live"
                Layout.fillWidth: true
                Layout.fillHeight: !page.narrow
                Layout.preferredHeight: page.narrow ? MyThemApp.dp(350) : -1
                Layout.preferredWidth: MyThemApp.dp(1)
                icon: "qrc:/assets/images/live-stream.png"
                background: "qrc:/assets/images/lives.png"
                title: qsTr("Live TV")
                count: page.counts ? page.counts.lives : undefined
                // The guide comes after the three lists; its programmes count on this card.
                ownBusy: page.download.livesLoading || page.download.guideLoading
                onOpen: AppRouter.push("live")
                onDownload: controller.downloadLives()
                rightTarget: moviesSection.card
                upTarget: bellButton
                extra: FocusPressable {
                    id: catchup
                    objectName: "catchupButton"
                    implicitHeight: MyThemApp.dp(50)
                    onClicked: AppRouter.push("catchup")
                    KeyNavigation.up: liveSection.card
                    KeyNavigation.right: moviesSection.card
                    Rectangle {
                        anchors.fill: parent
                        radius: MyThemApp.dp(10)
                        color: "#FF2B1C"
                    }
                    // Tinted and ringed in white: the focus colour alone hardly shows on red.
                    Rectangle {
                        objectName: "catchupFocusRing"
                        anchors.fill: parent
                        radius: MyThemApp.dp(10)
                        visible: catchup.focused
                        color: Constants.focusColor
                        border.color: "white"
                        border.width: MyThemApp.dp(3)
                    }
                    Row {
                        anchors.centerIn: parent
                        spacing: MyThemApp.dp(8)
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: MyThemApp.dp(16)
                            height: MyThemApp.dp(16)
                            source: "qrc:/assets/images/icons/refresh.png"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("catchup")
                            color: "white"
                            font.pixelSize: MyThemApp.mediumTitle
                            font.bold: true
                        }
                    }
                }
            }
            Section {
                id: moviesSection
                objectName: "movies"
                Layout.fillWidth: true
                Layout.fillHeight: !page.narrow
                Layout.preferredHeight: page.narrow ? MyThemApp.dp(350) : -1
                Layout.preferredWidth: MyThemApp.dp(1)
                icon: "qrc:/assets/images/film-reel.png"
                background: "qrc:/assets/images/movie.png"
                title: qsTr("Movies")
                count: page.counts ? page.counts.movies : undefined
                ownBusy: page.download.moviesLoading
                onOpen: AppRouter.push("movies")
                onDownload: controller.downloadMovies()
                leftTarget: liveSection.card
                rightTarget: seriesSection.card
                upTarget: heartButton
                extra: controller.loggedIn ? expiryStrip : (page.narrow ? null : emptyStrip)
            }
            Section {
                id: seriesSection
                objectName: "series"
                Layout.fillWidth: true
                Layout.fillHeight: !page.narrow
                Layout.preferredHeight: page.narrow ? MyThemApp.dp(350) : -1
                Layout.preferredWidth: MyThemApp.dp(1)
                icon: "qrc:/assets/images/clapperboard.png"
                background: "qrc:/assets/images/series.png"
                title: qsTr("Series")
                count: page.counts ? page.counts.series : undefined
                ownBusy: page.download.seriesLoading
                onOpen: AppRouter.push("series")
                onDownload: controller.downloadSeries()
                leftTarget: moviesSection.card
                upTarget: gearButton
                extra: controller.loggedIn ? loginStrip : emptyStrip
            }
        }
    }

    Component {
        id: expiryStrip
        InfoStrip {
            objectName: "expiryStrip"
            icon: "qrc:/assets/images/icons/calendar.png"
            warning: controller.standing !== "active"
            text: {
                switch (controller.standing) {
                case "expired":
                    return qsTr("expired_on") + (controller.expiryUnlimited ? "" : ": " + controller.expiryText)
                case "banned":
                    return qsTr("account_banned")
                case "disabled":
                    return qsTr("account_disabled")
                }
                return qsTr("exper") + ": " + (controller.expiryUnlimited ? qsTr("unlimited") : controller.expiryText)
            }
        }
    }
    Component {
        id: loginStrip
        InfoStrip {
            objectName: "loginDateStrip"
            icon: "qrc:/assets/images/icons/person.png"
            text: qsTr("logged_in") + ": " + controller.loginDateText
        }
    }
    Component {
        id: emptyStrip
        Item {
            implicitHeight: MyThemApp.dp(50)
        }
    }
}
