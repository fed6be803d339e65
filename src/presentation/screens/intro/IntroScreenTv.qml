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
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.12)
        }
        Item { Layout.preferredHeight: 20 }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            spacing: 20

            // Left half: what the product is, spread evenly over the height.
            ColumnLayout {
                Layout.preferredWidth: 1
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Item { Layout.fillHeight: true }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("intro_1")
                    color: "white"
                    font.pixelSize: 25
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                Item { Layout.fillHeight: true }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("intro_2")
                    color: "white"
                    font.pixelSize: 17
                    wrapMode: Text.WordWrap
                }
                Item { Layout.preferredHeight: 10 }
                Item { Layout.fillHeight: true }
                IntroPictureBand {
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.height * 0.3
                    glowHeight: page.height * 0.1
                }
                Item { Layout.fillHeight: true }
                CardIntroTiles {
                    Layout.fillWidth: true
                    icon: "qrc:/assets/images/icons/play.png"
                    text: qsTr("intro_3")
                }
                Item { Layout.fillHeight: true }
                CardIntroTiles {
                    Layout.fillWidth: true
                    icon: "qrc:/assets/images/icons/desktop.png"
                    text: qsTr("intro_4")
                }
                Item { Layout.preferredHeight: 10 }
                Item { Layout.fillHeight: true }
            }

            // Right half: the offers and the wide button, spread evenly over the height.
            ColumnLayout {
                Layout.preferredWidth: 1
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Item { Layout.fillHeight: true }
                IntroOfferRow {
                    id: offers
                    objectName: "offerRow"
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.height * 0.48
                    bigScreen: true
                    cardWidth: page.width * 0.25
                    focus: true
                    KeyNavigation.up: titleBar.closeButton
                    KeyNavigation.down: continueButton
                }
                Item { Layout.fillHeight: true }
                CardTallButton {
                    id: continueButton
                    objectName: "introContinueButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 55
                    label: qsTr("continue").toUpperCase()
                    KeyNavigation.up: offers
                    KeyNavigation.right: titleBar.closeButton
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
