import QtQuick
import Zentrova

// The poster of a details screen (18% of the screen wide, 40% high, a grey box when it
// cannot be shown), with under it how much was watched when `progress` is 0 to 1, and
// five amber stars filled to the rating.
Column {
    id: card
    property string poster
    property string rating
    // Watched part, 0 to 1; below 0: no bar.
    property real progress: -1
    required property real screenWidth
    required property real screenHeight
    // The rating read as a number of stars; an unreadable one counts as 1.5.
    readonly property real stars: {
        const value = Number(rating)
        return rating.trim() === "" || isNaN(value) ? 1.5 : Math.max(0, Math.min(5, value))
    }

    spacing: MyThemApp.dp(10)

    Item {
        width: card.screenWidth * 0.18
        height: card.screenHeight * 0.4 + (bar.visible ? bar.height : 0)

        Rectangle {
            id: frame
            width: parent.width
            height: card.screenHeight * 0.4
            radius: MyThemApp.dp(10)
            color: MyThemApp.grey
            clip: true
            Image {
                objectName: "detailsPoster"
                anchors.fill: parent
                source: card.poster
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: width
                sourceSize.height: height
            }
        }
        Rectangle {
            id: bar
            objectName: "watchProgress"
            anchors.top: frame.bottom
            width: parent.width
            height: MyThemApp.dp(8)
            visible: card.progress >= 0
            color: Qt.rgba(1, 1, 1, 0.3)
            Rectangle {
                objectName: "watchProgressFill"
                width: parent.width * Math.max(0, Math.min(1, card.progress))
                height: parent.height
                color: MyThemApp.red
            }
        }
    }
    Row {
        objectName: "stars"
        spacing: MyThemApp.dp(2)
        Repeater {
            model: 5
            Item {
                id: star
                required property int index
                readonly property real fill: Math.max(0, Math.min(1, card.stars - index))
                width: MyThemApp.dp(18)
                height: MyThemApp.dp(18)
                TintedIcon {
                    anchors.fill: parent
                    source: "qrc:/assets/images/icons/star.png"
                    color: Qt.rgba(1, 0.76, 0.03, 0.25)
                }
                Item {
                    objectName: "starFill"
                    width: parent.width * star.fill
                    height: parent.height
                    clip: true
                    TintedIcon {
                        width: star.width
                        height: star.height
                        source: "qrc:/assets/images/icons/star.png"
                        color: "#FFC107"
                    }
                }
            }
        }
    }
}
