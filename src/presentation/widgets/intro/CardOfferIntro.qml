import QtQuick
import Zentrova

// One subscription offer of the introduction. Selecting it starts no purchase: the owner
// only remembers which card is selected. Blue while selected or focused; the highlighted
// card is warm and carries the "most popular" line under its panel.
FocusPressable {
    id: card
    required property bool highlighted
    required property bool selected
    required property bool bigScreen

    readonly property bool blue: selected || focused
    readonly property color panelColor: "#0B0A0F"
    readonly property color labelColor: MyThemApp.grey

    implicitWidth: MyThemApp.dp(200)
    implicitHeight: MyThemApp.dp(240)

    Rectangle {
        id: frame
        objectName: "offerFrame"
        anchors.fill: parent
        radius: MyThemApp.dp(10)
        border.width: MyThemApp.dp(3)
        border.color: "#1E1A25"
        color: card.panelColor
        gradient: card.blue ? blueGradient : (card.highlighted ? warmGradient : null)

        Gradient {
            id: blueGradient
            GradientStop { position: 0; color: "#4FC3F7" }
            GradientStop { position: 1; color: "#1E3FD8" }
        }
        Gradient {
            id: warmGradient
            GradientStop { position: 0; color: "#FF532C" }
            GradientStop { position: 0.35; color: "#FF6441" }
            GradientStop { position: 0.7; color: "#E91E63" }
            GradientStop { position: 1; color: "#8667E9" }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: MyThemApp.dp(5)

        Rectangle {
            id: panel
            width: parent.width
            height: parent.height - (popular.visible ? popular.height : 0)
            color: card.panelColor
            radius: MyThemApp.dp(8)
            // Square bottom corners where the "most popular" line joins the panel.
            Rectangle {
                visible: card.highlighted
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }

            // Spread evenly from top to bottom: equal gaps above, between and below.
            Column {
                anchors.centerIn: parent
                width: parent.width - MyThemApp.dp(12)
                spacing: Math.max(MyThemApp.dp(2), (panel.height - months.height - priceGroup.height - access.height) / 4)

                Text {
                    id: months
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "3 MONTHS"
                    color: card.labelColor
                    font.pixelSize: MyThemApp.dp(16)
                    font.bold: true
                }
                Column {
                    id: priceGroup
                    width: parent.width
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "US$9,99"
                        color: card.labelColor
                        font.pixelSize: MyThemApp.dp(18)
                        font.bold: true
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("subscription")
                        color: card.labelColor
                        font.pixelSize: MyThemApp.dp(12)
                    }
                }
                Text {
                    id: access
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("intro_5")
                    color: card.labelColor
                    font.pixelSize: MyThemApp.dp(12)
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
        }
        Text {
            id: popular
            objectName: "offerPopular"
            visible: card.highlighted
            width: parent.width
            height: MyThemApp.dp(30)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("intro_6")
            color: "white"
            font.pixelSize: MyThemApp.dp(13)
            font.weight: Font.Black
            elide: Text.ElideRight
        }
    }
}
