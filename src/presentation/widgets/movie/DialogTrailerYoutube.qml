import QtQuick
import QtQuick.Controls
import Zentrova

// A movie's or series' YouTube trailer in a dialog, played at once by a player of its own
// that lives while the dialog is open. "Exit" (which has the focus) closes it; the second
// button pauses or resumes. When the trailer cannot be played (no network, no such video)
// a message says so and "Exit" still closes.
DialogFrame {
    id: dialog
    objectName: "dialogTrailer"
    property string trailerId
    property string poster

    function show(from) {
        returnFocusTo = from
        open()
    }

    closesOnPressOutside: false
    width: parent ? parent.width * 0.8 : MyThemApp.dp(600)
    height: parent ? parent.height * 0.8 : MyThemApp.dp(400)
    padding: MyThemApp.dp(5)

    background: Rectangle {
        color: MyThemApp.background
    }

    // Built with the dialog on purpose: focus goes to it on open: silenced for qmllint.
    contentItem: Loader { // qmllint disable deferred-property-id
        active: dialog.opened
        focus: true
        sourceComponent: FocusScope {
            LayoutMirroring.enabled: dialog.rightToLeft
            LayoutMirroring.childrenInherit: true
            focus: true

            MpvPlayer {
                id: player
            }
            YoutubeTrailer {
                id: trailer
                player: player
                trailerId: dialog.trailerId
            }
            Component.onCompleted: {
                exitButton.forceActiveFocus()
                trailer.start()
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: buttons.top
                anchors.bottomMargin: MyThemApp.dp(10)
                color: "black"

                Image {
                    anchors.fill: parent
                    source: dialog.poster
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    visible: !player.videoConfigured
                }
                VideoOutput {
                    anchors.fill: parent
                    player: player
                    activeFocusOnTab: false
                }
                Text {
                    objectName: "trailerFailed"
                    anchors.centerIn: parent
                    width: parent.width - MyThemApp.dp(40)
                    visible: trailer.failed
                    text: qsTr("trailer_failed")
                    color: "white"
                    font.pixelSize: MyThemApp.dp(16)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    style: Text.Outline
                    styleColor: "black"
                }
            }
            Row {
                id: buttons
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                spacing: MyThemApp.dp(15)
                CardButtonWatchMovie {
                    id: exitButton
                    objectName: "trailerExit"
                    label: qsTr("Exit")
                    width: MyThemApp.dp(120)
                    height: MyThemApp.dp(40)
                    focus: true
                    onClicked: dialog.close()
                    KeyNavigation.right: playButton
                }
                CardButtonWatchMovie {
                    id: playButton
                    objectName: "trailerPlay"
                    label: player.playing ? qsTr("pause") : qsTr("play")
                    width: MyThemApp.dp(120)
                    height: MyThemApp.dp(40)
                    enabled: !trailer.failed
                    onClicked: player.togglePlay()
                    KeyNavigation.left: exitButton
                }
            }
        }
    }
}
