import QtQuick
import QtQuick.Controls
import Zentrova

// Asks whether to continue a movie or an episode where it was left. "RESUME" has the
// focus, so the remote's select key resumes. Closing without an answer answers nothing.
DialogFrame {
    id: dialog
    signal answered(bool resume)

    title: "Continue Watching"
    parent: Overlay.overlay
    header: Text {
        text: dialog.title
        color: "white"
        font.pixelSize: MyThemApp.dp(20)
        font.bold: true
        padding: MyThemApp.dp(20)
        bottomPadding: MyThemApp.dp(4)
    }
    contentItem: Item {
        implicitWidth: MyThemApp.dp(320)
        implicitHeight: MyThemApp.dp(8)
    }
    footer: Item {
        implicitHeight: buttons.implicitHeight + 32
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: MyThemApp.dp(20)
            anchors.verticalCenter: parent.verticalCenter
            spacing: MyThemApp.dp(12)
            PlayerTextButton {
                id: noButton
                objectName: "watchingNo"
                text: "NO"
                KeyNavigation.right: resumeButton
                onClicked: dialog.answer(false)
            }
            PlayerTextButton {
                id: resumeButton
                objectName: "watchingResume"
                text: "RESUME"
                textColor: "white"
                KeyNavigation.left: noButton
                onClicked: dialog.answer(true)
            }
        }
    }

    function answer(resume) {
        dialog.answered(resume)
        dialog.close()
    }

    onOpened: resumeButton.forceActiveFocus()
}
