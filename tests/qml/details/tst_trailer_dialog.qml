import QtQuick
import QtTest
import Zentrova

// The trailer dialog with the keys alone. There is no network here, so the trailer cannot
// be played: the dialog says so, keeps "Exit" focused and closes with it, and gives the
// focus back to the button that opened it.
Item {
    id: root
    width: 1000
    height: 600

    FocusPressable {
        id: opener
        width: 100
        height: 40
    }
    DialogTrailerYoutube {
        id: dialog
        trailerId: "dQw4w9WgXcQ"
    }

    TestCase {
        name: "DialogTrailerYoutube"
        when: windowShown

        function test_failureIsToldAndTheDialogCloses() {
            opener.forceActiveFocus()
            dialog.show(opener)
            tryVerify(() => dialog.opened)
            const exit = findChild(dialog.contentItem, "trailerExit")
            tryVerify(() => exit && exit.activeFocus)
            const message = findChild(dialog.contentItem, "trailerFailed")
            tryVerify(() => message.visible, 60000)
            compare(message.text, qsTr("trailer_failed"))
            verify(!findChild(dialog.contentItem, "trailerPlay").enabled)
            verify(exit.activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => !dialog.opened)
            tryVerify(() => opener.activeFocus)
            // Opened again, it tries again with a player of its own.
            dialog.show(opener)
            tryVerify(() => dialog.opened)
            tryVerify(() => findChild(dialog.contentItem, "trailerFailed").visible, 60000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.opened)
        }
    }
}
