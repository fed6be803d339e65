import QtQuick
import QtQuick.Layouts
import Zentrova

// The big-screen introduction: the product, its features and four offers, with the cross
// leading to the big-screen login. The offers start no purchase and "continue" does
// nothing: the introduction only presents the product.
FocusScope {
    id: page
    objectName: "introScreenTv"
    property var argument

    readonly property alias offerRow: offers
    readonly property alias closeButton: titleBar.closeButton
    readonly property alias continueButton: continueButton

    Rectangle {
        anchors.fill: parent
        color: Constants.kDecorBackground
    }
    IntroImageAnimated {
        anchors.fill: parent
        opacity: 0.12
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        IntroTitleBar {
            id: titleBar
            Layout.fillWidth: true
            bigScreen: true
            onCloseClicked: AppRouter.push("register-tv")
            downTarget: offers
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: MyThemApp.dp(1)
            color: Qt.rgba(1, 1, 1, 0.12)
        }
        Item { Layout.preferredHeight: MyThemApp.dp(20) }

        // Two halves side by side. Plain columns rather than layouts: wrapped texts get
        // their width first and then report their real height.
        Item {
            id: halves
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property real margin: MyThemApp.dp(20)
            readonly property real halfWidth: (width - 3 * margin) / 2
            readonly property real innerHeight: height - margin

            Row {
            anchors.fill: parent
            leftPadding: halves.margin
            rightPadding: halves.margin
            spacing: halves.margin

            // Left half: what the product is, spread evenly over the height.
            Column {
                id: left
                width: halves.halfWidth
                height: halves.innerHeight
                readonly property real contentHeight: heading.height + blurb.height + MyThemApp.dp(10) + band.height
                                                      + playTile.height + screensTile.height + MyThemApp.dp(10)
                readonly property real gap: Math.max(MyThemApp.dp(6), (height - contentHeight) / 6)
                topPadding: gap
                spacing: gap

                Text {
                    id: heading
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("intro_1")
                    color: "white"
                    font.pixelSize: MyThemApp.dp(25)
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Text {
                    id: blurb
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("intro_2")
                    color: "white"
                    font.pixelSize: MyThemApp.dp(17)
                    wrapMode: Text.WordWrap
                    bottomPadding: MyThemApp.dp(10)
                }
                IntroPictureBand {
                    id: band
                    width: parent.width
                    height: page.height * 0.3
                    glowHeight: page.height * 0.1
                }
                CardIntroTiles {
                    id: playTile
                    width: parent.width
                    icon: "qrc:/assets/images/icons/play.png"
                    text: qsTr("intro_3")
                }
                CardIntroTiles {
                    id: screensTile
                    width: parent.width
                    icon: "qrc:/assets/images/icons/desktop.png"
                    text: qsTr("intro_4")
                }
            }

            // Right half: the offers and the wide button, spread evenly over the height.
            Column {
                width: halves.halfWidth
                height: halves.innerHeight
                readonly property real gap: Math.max(MyThemApp.dp(6), (height - offers.height - continueButton.height) / 3)
                topPadding: gap
                spacing: gap

                IntroOfferRow {
                    id: offers
                    objectName: "offerRow"
                    width: parent.width
                    height: page.height * 0.48
                    bigScreen: true
                    cardWidth: page.width * 0.25
                    focus: true
                    KeyNavigation.up: titleBar.closeButton
                    KeyNavigation.down: continueButton
                }
                CardTallButton {
                    id: continueButton
                    objectName: "introContinueButton"
                    width: parent.width
                    height: MyThemApp.dp(55)
                    label: qsTr("continue").toUpperCase()
                    KeyNavigation.up: offers
                    KeyNavigation.right: titleBar.closeButton
                }
            }
            }
        }
    }
}
