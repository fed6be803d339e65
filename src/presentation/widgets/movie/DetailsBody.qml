import QtQuick
import QtQuick.Controls
import Zentrova

// What the movie and series details screens show under their title bar, over the
// slideshow of `pictures`: a spinner while `loading`; the reload block when loading ended
// without details; else the poster with its stars (and how much was watched when
// `progress` is 0 to 1), the title, the `fields` (each {label, value, icon, long}), the
// plot, and the buttons favourite, watch (which takes the focus) and, with a `trailer`,
// the trailer, which opens in its own dialog.
FocusScope {
    id: body
    property var pictures: []
    property bool loading: true
    property bool hasDetails: false
    property string name
    property string poster
    property string rating
    property real progress: -1
    property var fields: []
    property string plot
    property string trailer
    property bool favourite: false
    property Item navUp: null
    // The height of the title bar drawn over the top.
    property real topInset: 0
    readonly property alias playButton: playButton
    readonly property alias favouriteButton: favouriteButton
    readonly property alias trailerButton: trailerButton
    readonly property alias trailerDialog: trailerDialog
    readonly property alias noData: noData
    signal reload()
    signal toggleFavourite()
    signal play()

    // The "more" links shown, in reading order.
    function moreLinks() {
        const links = []
        for (let i = 0; i < fieldCards.count; ++i) {
            const card = fieldCards.itemAt(i) as CardInfoMovie
            if (card && card.moreLink.visible)
                links.push(card.moreLink)
        }
        if (plotCard.moreLink.visible)
            links.push(plotCard.moreLink)
        return links
    }
    // One step up (-1) or down (+1) from the focused link or button row.
    function stepVertically(step) {
        const links = moreLinks()
        let at = links.findIndex(link => link.activeFocus)
        if (at < 0)
            at = links.length // the button row
        const next = at + step
        if (next < 0) {
            if (!body.navUp)
                return false
            body.navUp.forceActiveFocus(Qt.TabFocusReason)
            return true
        }
        if (next >= links.length) {
            if (at === links.length)
                return false
            playButton.forceActiveFocus(Qt.TabFocusReason)
            reveal(buttons)
            return true
        }
        links[next].forceActiveFocus(Qt.TabFocusReason)
        reveal(links[next])
        return true
    }
    // Scrolls the text so that the item is in view.
    function reveal(item) {
        const top = item.mapToItem(column, 0, 0).y + column.y
        const margin = MyThemApp.dp(10)
        if (top - margin < flick.contentY)
            flick.contentY = Math.max(0, top - margin)
        else if (top + item.height + margin > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, top + item.height + margin - flick.height)
    }

    // The watch button takes the focus as soon as the details are shown.
    onHasDetailsChanged: if (hasDetails && !loading) playButton.forceActiveFocus()
    onLoadingChanged: if (hasDetails && !loading) playButton.forceActiveFocus()

    CardMovieImagesBackground {
        anchors.fill: parent
        pictures: body.pictures
    }
    BusyIndicator {
        objectName: "detailsSpinner"
        anchors.centerIn: parent
        running: body.loading
        visible: running
    }
    CardNoData {
        id: noData
        anchors.fill: parent
        visible: !body.loading && !body.hasDetails
        focus: visible
        onReload: body.reload()
    }

    Item {
        objectName: "details"
        anchors.fill: parent
        anchors.topMargin: body.topInset
        visible: !body.loading && body.hasDetails

        CardMovieImageRate {
            id: posterCard
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: MyThemApp.dp(15)
            screenWidth: body.width
            screenHeight: body.height
            poster: body.poster
            rating: body.rating
            progress: body.progress
        }

        Flickable {
            id: flick
            anchors.left: posterCard.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.leftMargin: MyThemApp.dp(15)
            anchors.rightMargin: MyThemApp.dp(15)
            contentHeight: column.height + MyThemApp.dp(30)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                y: MyThemApp.dp(15)
                width: parent.width
                spacing: MyThemApp.dp(15)
                Keys.onUpPressed: event => event.accepted = body.stepVertically(-1)
                Keys.onDownPressed: event => event.accepted = body.stepVertically(1)

                Text {
                    objectName: "detailsName"
                    width: parent.width
                    text: body.name
                    color: "white"
                    font.pixelSize: MyThemApp.displayLarge
                    font.bold: true
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    width: parent.width
                    spacing: MyThemApp.dp(10)
                    Repeater {
                        id: fieldCards
                        model: body.fields
                        CardInfoMovie {
                            required property var modelData
                            width: body.width * 0.18
                            label: modelData.label
                            value: modelData.value
                            icon: modelData.icon
                            longText: modelData.long
                        }
                    }
                }
                CardInfoMovie {
                    id: plotCard
                    objectName: "plotCard"
                    width: parent.width
                    label: qsTr("movie_5")
                    value: body.plot
                    icon: "qrc:/assets/images/icons/subtitles.png"
                    longText: true
                }
                Row {
                    id: buttons
                    spacing: MyThemApp.dp(15)
                    FavouriteButton {
                        id: favouriteButton
                        objectName: "favouriteButton"
                        anchors.verticalCenter: parent.verticalCenter
                        favourite: body.favourite
                        onClicked: body.toggleFavourite()
                        KeyNavigation.right: playButton
                    }
                    CardButtonWatchMovie {
                        id: playButton
                        objectName: "playButton"
                        label: qsTr("movie_6")
                        width: MyThemApp.dp(160)
                        height: MyThemApp.dp(44)
                        icon: "qrc:/assets/images/icons/play.png"
                        focus: true
                        onClicked: body.play()
                        KeyNavigation.left: favouriteButton
                        KeyNavigation.right: trailerButton.visible ? trailerButton : null
                    }
                    CardButtonWatchMovie {
                        id: trailerButton
                        objectName: "trailerButton"
                        label: qsTr("movie_7")
                        width: MyThemApp.dp(160)
                        height: MyThemApp.dp(44)
                        visible: body.trailer !== ""
                        onClicked: trailerDialog.show(trailerButton)
                        KeyNavigation.left: playButton
                    }
                }
            }
        }
    }

    DialogTrailerYoutube {
        id: trailerDialog
        trailerId: body.trailer
        poster: body.poster
        rightToLeft: body.LayoutMirroring.enabled
    }
}
