import QtQuick
import QtQuick.Controls
import QtTest
import OrviVirtualKeyboard
import Zentrova

// The remote's Back closes what Escape closes: the resume question, the track choosers, the
// input sheet and the option dialogs, each handing the focus back; its select key answers
// as Return on the on-screen keyboard.
Item {
    id: root
    width: 1000
    height: 600

    FocusPressable {
        id: opener
        objectName: "opener"
        width: 100
        height: 40
    }
    Component {
        id: resumeComponent
        DialogWatching {}
    }
    Component {
        id: tracksComponent
        DialogTrackChoice {
            title: "Audio"
            labels: ["English", "Français"]
        }
    }
    Component {
        id: sheetComponent
        CardInputController {}
    }
    Component {
        id: optionsComponent
        DialogTimeShifting {}
    }

    TestCase {
        name: "RemoteKeys"
        when: windowShown

        function test_backCloses_data() {
            return [{ tag: "resume question", component: resumeComponent, open: popup => popup.open() },
                    { tag: "track chooser", component: tracksComponent, open: popup => popup.open() },
                    { tag: "input sheet", component: sheetComponent,
                      open: popup => popup.ask("", VirtualKeyboardType.Alphanumeric, opener) },
                    { tag: "option dialog", component: optionsComponent, open: popup => popup.ask(opener) }]
        }
        function test_backCloses(data) {
            opener.forceActiveFocus()
            const popup = createTemporaryObject(data.component, root)
            const closed = createTemporaryObject(signalSpyComponent, root, { target: popup, signalName: "closed" })
            data.open(popup)
            tryVerify(() => popup.opened)
            verify(!opener.activeFocus)
            keyClick(Qt.Key_Back)
            tryVerify(() => !popup.visible)
            compare(closed.count, 1)
            tryVerify(() => opener.activeFocus)
        }

        // Select on the on-screen keyboard types the key under the ring, as Return does.
        function test_selectTypesOnTheKeyboard() {
            opener.forceActiveFocus()
            const sheet = createTemporaryObject(sheetComponent, root)
            sheet.ask("", VirtualKeyboardType.Alphanumeric, opener)
            tryVerify(() => sheet.opened)
            sheet.keyboard.focusRow = 1
            sheet.keyboard.focusColumn = 0
            keyClick(Qt.Key_Select)
            compare(sheet.text, "q")
            keyClick(Qt.Key_Back)
            tryVerify(() => !sheet.visible)
        }
    }
    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
