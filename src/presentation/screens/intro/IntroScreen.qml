import QtQuick
import Zentrova

// The mobile introduction, one column: the product, its features and four offers, with the
// cross leading to the mobile login. On a short window the column scrolls.
FocusScope {
    id: page
    objectName: "introScreen"
    property var argument

    readonly property alias offerRow: offers
    readonly property alias closeButton: titleBar.closeButton
    readonly property alias continueButton: continueButton

    Rectangle {
        anchors.fill: parent
        color: Constants.kDecorBackground
    }

    IntroTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
        z: 1
        onCloseClicked: AppRouter.push("register")
        downTarget: offers
    }

    Flickable {
        id: flick
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // The offer row takes the height left over, but never less than a readable card.
        readonly property real minOfferHeight: MyThemApp.dp(220)

        // Scrolls so that a focused part of the column is in view.
        function ensureVisible(item) {
            const top = item.y - MyThemApp.dp(10)
            const bottom = item.y + item.height + MyThemApp.dp(10)
            let y = contentY
            if (bottom > y + height)
                y = bottom - height
            if (top < y)
                y = top
            contentY = Math.max(0, Math.min(y, contentHeight - height))
        }

        // A plain column rather than a layout: wrapped texts get their width first and then
        // report their real height. The offer row takes the height left over.
        Column {
            id: column
            width: flick.width
            readonly property real fixedHeight: MyThemApp.dp(1 + 20) + heading.height + MyThemApp.dp(10) + blurb.height + band.height + MyThemApp.dp(10)
                                                + playTile.height + MyThemApp.dp(10) + screensTile.height + MyThemApp.dp(20 + 25)
                                                + continueButton.height + MyThemApp.dp(15)

            Rectangle {
                width: parent.width
                height: MyThemApp.dp(1)
                color: Qt.rgba(1, 1, 1, 0.12)
            }
            Item { width: 1; height: MyThemApp.dp(20) }
            Text {
                id: heading
                x: MyThemApp.dp(15)
                width: parent.width - MyThemApp.dp(30)
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("intro_1")
                color: "white"
                font.pixelSize: MyThemApp.dp(25)
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: MyThemApp.dp(10) }
            Text {
                id: blurb
                x: MyThemApp.dp(15)
                width: parent.width - MyThemApp.dp(30)
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("intro_2")
                color: "white"
                font.pixelSize: MyThemApp.dp(17)
                wrapMode: Text.WordWrap
            }
            IntroPictureBand {
                id: band
                width: parent.width
                height: page.height * 0.3
                glowHeight: page.height * 0.1
            }
            Item { width: 1; height: MyThemApp.dp(10) }
            CardIntroTiles {
                id: playTile
                x: MyThemApp.dp(15)
                width: parent.width - MyThemApp.dp(30)
                icon: "qrc:/assets/images/icons/play.png"
                text: qsTr("intro_3")
            }
            Item { width: 1; height: MyThemApp.dp(10) }
            CardIntroTiles {
                id: screensTile
                x: MyThemApp.dp(15)
                width: parent.width - MyThemApp.dp(30)
                icon: "qrc:/assets/images/icons/desktop.png"
                text: qsTr("intro_4")
            }
            Item { width: 1; height: MyThemApp.dp(20) }
            IntroOfferRow {
                id: offers
                objectName: "offerRow"
                x: MyThemApp.dp(15)
                width: parent.width - MyThemApp.dp(30)
                height: Math.max(flick.minOfferHeight, flick.height - column.fixedHeight)
                bigScreen: false
                cardWidth: page.width * 0.35
                focus: true
                KeyNavigation.up: titleBar.closeButton
                KeyNavigation.down: continueButton
                onActiveFocusChanged: if (activeFocus) flick.ensureVisible(offers)
            }
            Item { width: 1; height: MyThemApp.dp(25) }
            CardTallButton {
                id: continueButton
                objectName: "introContinueButton"
                x: MyThemApp.dp(15)
                width: parent.width - MyThemApp.dp(30)
                height: MyThemApp.dp(55)
                label: qsTr("continue").toUpperCase()
                KeyNavigation.up: offers
                onActiveFocusChanged: if (activeFocus) flick.ensureVisible(continueButton)
            }
            Item { width: 1; height: MyThemApp.dp(15) }
        }
    }
}
