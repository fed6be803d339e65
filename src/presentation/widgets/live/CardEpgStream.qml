import QtQuick
import QtQuick.Controls
import Zentrova

// The short programme guide of a live channel under the preview: a spinner while the panel
// is asked, then a dark box listing the programmes (empty when the panel had none or its
// answer could not be read). Nothing without a channel.
Item {
    id: card
    property string streamId
    readonly property alias guide: guide

    EpgGuideModel {
        id: guide
        streamId: card.streamId
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: MyThemApp.dp(30)
        height: MyThemApp.dp(30)
        running: guide.loading
        visible: running
    }

    Item {
        objectName: "epgBox"
        anchors.fill: parent
        anchors.topMargin: MyThemApp.dp(10)
        visible: guide.answered

        // Rounded at the top of the start edge alone: a rounded box, its other three
        // corners squared off.
        Rectangle {
            anchors.fill: parent
            radius: MyThemApp.dp(10)
            color: "#16161F"
        }
        Rectangle {
            anchors.top: parent.top
            anchors.right: parent.right
            width: MyThemApp.dp(10)
            height: MyThemApp.dp(10)
            color: "#16161F"
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: MyThemApp.dp(10)
            color: "#16161F"
        }

        ListView {
            objectName: "epgList"
            anchors.fill: parent
            anchors.margins: MyThemApp.dp(10)
            clip: true
            spacing: MyThemApp.dp(10)
            boundsBehavior: Flickable.StopAtBounds
            model: guide
            delegate: CardEpg {
                width: ListView.view.width
            }
        }
    }
}
