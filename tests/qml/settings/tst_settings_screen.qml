import QtQuick
import QtTest
import OrviVirtualKeyboard
import Zentrova

// The settings screen, its option dialogs, the parental control screen and the on-screen
// keyboard, driven by the keys alone.
Item {
    id: root
    width: 1000
    height: 600

    Component {
        id: settingsComponent
        SettingsScreen {
            width: root.width
            height: root.height
        }
    }
    // As the window holds it: mirrored while the interface is in Arabic.
    Component {
        id: shellSettingsComponent
        Item {
            property alias screen: settings
            width: root.width
            height: root.height
            LayoutMirroring.enabled: QueryApp.isArabic
            LayoutMirroring.childrenInherit: true
            SettingsScreen {
                id: settings
                anchors.fill: parent
            }
        }
    }
    Component {
        id: catalogueBarComponent
        AppBarCatalogue {
            width: root.width
            screen: "live"
            showSearch: true
        }
    }
    Component {
        id: sheetComponent
        CardInputController {}
    }
    Component {
        id: parentalComponent
        ParentalControlPage {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "SettingsScreen"
        when: windowShown

        function cleanup() {
            AppLanguage.setLanguage("en")
        }
        function init() {
            TestData.clearStoredData()
            TestData.saveActiveAccount("settled", "secret")
            AppRouter.go("settings")
        }
        function openSettings() {
            const screen = createTemporaryObject(settingsComponent, root)
            screen.forceActiveFocus()
            tryVerify(() => entry(screen, "users").activeFocus)
            return screen
        }
        function entry(screen, key) {
            return findChild(screen, "settingsEntry_" + key)
        }
        // Moves to the entry at `index` of the three-column grid from the first one.
        function goToEntry(screen, index) {
            for (let i = 0; i < Math.floor(index / 3); ++i)
                keyClick(Qt.Key_Down)
            for (let i = 0; i < index % 3; ++i)
                keyClick(Qt.Key_Right)
        }

        function test_gridByKeys() {
            const screen = openSettings()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(entry(screen, "hide_caty").activeFocus)
            compare(findChild(entry(screen, "hide_caty"), "settingsItemEdge").opacity, 1)
            compare(findChild(entry(screen, "users"), "settingsItemEdge").opacity, 0.25)
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down)
            // Down to the last row: its last entry, "exit".
            verify(entry(screen, "exit").activeFocus)
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Up)
            verify(screen.backButton.activeFocus)
            keyClick(Qt.Key_Down)
            verify(screen.grid.activeFocus)
        }

        // A language chosen by keys: the dialog closes, the focus is back on the Language
        // tile and the arrows go on in the new reading direction; the flags are pictures.
        function test_languageKeepsTheRemote() {
            const shell = createTemporaryObject(shellSettingsComponent, root)
            const screen = shell.screen
            screen.forceActiveFocus()
            tryVerify(() => entry(screen, "users").activeFocus)
            goToEntry(screen, 6)
            verify(entry(screen, "language").activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.languageDialog.opened)
            for (let i = 0; i < 5; ++i) {
                const row = findChild(screen.languageDialog.contentItem, "languageRow" + i)
                compare(findChild(row, "checkRowPicture").status, Image.Ready)
                verify(!/[\uD800-\uDFFF]/.test(findChild(row, "checkRowLabel").text))
            }
            // Down to Arabic, the last language.
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => !screen.languageDialog.visible)
            compare(AppLanguage.language, "ar")
            verify(shell.LayoutMirroring.enabled)
            tryVerify(() => entry(screen, "language").activeFocus)
            // Right to left: Left goes along the row.
            keyClick(Qt.Key_Left)
            verify(entry(screen, "subtitles").activeFocus)
            keyClick(Qt.Key_Right)
            verify(entry(screen, "language").activeFocus)

            // Back to English, the first row.
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.languageDialog.opened)
            keyClick(Qt.Key_Return)
            tryVerify(() => !screen.languageDialog.visible)
            compare(AppLanguage.language, "en")
            tryVerify(() => entry(screen, "language").activeFocus)
            keyClick(Qt.Key_Right)
            verify(entry(screen, "subtitles").activeFocus)
        }

        // OK turns hardware decoding over; the entry says which way it is, and it is kept
        // for the players opened next.
        function test_hardwareDecodingTurnsOver() {
            const screen = openSettings()
            screen.controller.hardwareDecoding = true
            goToEntry(screen, 10)
            const item = entry(screen, "hardware_decoding")
            verify(item.activeFocus)
            compare(item.label, qsTr("hardware_decoding") + ": " + qsTr("hardware_decoding_auto"))
            keyClick(Qt.Key_Return)
            compare(screen.controller.hardwareDecoding, false)
            compare(item.label, qsTr("hardware_decoding") + ": " + qsTr("hardware_decoding_off"))
            const again = createTemporaryObject(settingsComponent, root)
            compare(again.controller.hardwareDecoding, false)
            keyClick(Qt.Key_Return)
            compare(screen.controller.hardwareDecoding, true)
            verify(item.activeFocus)
        }

        function test_timeFormatTurnsTheClockAtOnce() {
            const screen = openSettings()
            const date = findChild(screen, "settingsDate")
            SettingsCubit.updateTimeShifting(true)
            verify(/AM|PM/.test(date.text), date.text)
            goToEntry(screen, 8)
            verify(entry(screen, "time_shift").activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.timeDialog.opened)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(SettingsCubit.state.is12H, false)
            verify(!/AM|PM/.test(date.text), date.text)
            verify(findChild(screen.timeDialog, "timeRow24").checked)
            // The dialog stays until closed; the focus goes back to the entry.
            verify(screen.timeDialog.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !screen.timeDialog.visible)
            tryVerify(() => entry(screen, "time_shift").activeFocus)
            SettingsCubit.updateTimeShifting(true)
        }

        function test_streamFormatMovesTheTick() {
            const screen = openSettings()
            SettingsCubit.updateStreamFormat("")
            goToEntry(screen, 5)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.streamFormatDialog.opened)
            // ".mpegts", ".hls", ".m3u8", ".ts", then the server's own ("default").
            verify(findChild(screen.streamFormatDialog.contentItem, "streamFormatRow4").checked)
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(SettingsCubit.state.streamFormat, ".ts")
            verify(findChild(screen.streamFormatDialog.contentItem, "streamFormatRow3").checked)
            verify(!findChild(screen.streamFormatDialog.contentItem, "streamFormatRow4").checked)
            // Down to "close".
            for (let i = 0; i < 2; ++i)
                keyClick(Qt.Key_Down)
            verify(screen.streamFormatDialog.closeButton.activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => !screen.streamFormatDialog.visible)
            SettingsCubit.updateStreamFormat("")
        }

        function test_subtitleSizeStepsByOne() {
            const screen = openSettings()
            const size = SettingsCubit.state.subtitleSize
            goToEntry(screen, 7)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.subtitlesDialog.opened)
            // Five swatches, then minus.
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Right)
            verify(findChild(screen.subtitlesDialog.contentItem, "subtitleSmaller").activeFocus)
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Return)
            compare(SettingsCubit.state.subtitleSize, size - 3)
            compare(findChild(screen.subtitlesDialog.contentItem, "subtitleSize").text, qsTr("size") + ": " + (size - 3))
            // Back to the yellow swatch.
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Return)
            verify(findChild(findChild(screen.subtitlesDialog.contentItem, "subColor2"), "subColorTick").visible)
            verify(!findChild(findChild(screen.subtitlesDialog.contentItem, "subColor0"), "subColorTick").visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !screen.subtitlesDialog.visible)
        }

        // The guide's offset moves by half hours with the keys, is held at +14 h, and a
        // guide address that is not http, https or a file is refused.
        function test_guideDialogByKeys() {
            const screen = openSettings()
            goToEntry(screen, 11)
            verify(entry(screen, "guide").activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.guideDialog.opened)
            const content = screen.guideDialog.contentItem
            verify(findChild(content, "guideOffsetEarlier").activeFocus)
            keyClick(Qt.Key_Right)
            verify(findChild(content, "guideOffsetLater").activeFocus)
            keyClick(Qt.Key_Return)
            compare(screen.guideDialog.settings.offsetMinutes, 30)
            compare(findChild(content, "guideOffsetValue").text, "\u2066+0:30\u2069")
            for (let i = 0; i < 40; ++i)
                keyClick(Qt.Key_Return)
            compare(screen.guideDialog.settings.offsetMinutes, 14 * 60)
            keyClick(Qt.Key_Left)
            for (let i = 0; i < 28; ++i)
                keyClick(Qt.Key_Return)
            compare(screen.guideDialog.settings.offsetMinutes, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            const field = findChild(content, "guideAddress")
            verify(field.activeFocus)
            for (const key of "ftp://x")
                keyClick(key)
            keyClick(Qt.Key_Return)
            verify(findChild(content, "guideAddressRefused").visible)
            compare(screen.guideDialog.settings.address, "")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !screen.guideDialog.visible)
            tryVerify(() => entry(screen, "guide").activeFocus)
        }

        function test_confirmationAnswersFalseUnlessDelete() {
            const screen = openSettings()
            goToEntry(screen, 4)
            const answers = []
            screen.confirmDialog.answered.connect(accepted => answers.push(accepted))
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.confirmDialog.opened)
            verify(findChild(screen.confirmDialog, "dialogActionsCancel").activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !screen.confirmDialog.visible)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.confirmDialog.opened)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryVerify(() => !screen.confirmDialog.visible)
            compare(answers, [false, true])
        }

        // The first code becomes the account's; a wrong one afterwards opens nothing.
        function test_parentalEntryNeedsTheCode() {
            const screen = openSettings()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.parentalDialog.opened)
            for (const digit of ["1", "2", "3", "4"])
                keyClick(digit)
            keyClick(Qt.Key_Return)
            tryCompare(AppRouter, "currentRoute", "parental")
            AppRouter.pop()
            compare(AppRouter.currentRoute, "settings")
            tryVerify(() => entry(screen, "parental").activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(() => screen.parentalDialog.opened)
            for (const digit of ["9", "9", "9", "9"])
                keyClick(digit)
            keyClick(Qt.Key_Return)
            TestData.settle()
            compare(AppRouter.currentRoute, "settings")
            verify(screen.parentalDialog.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !screen.parentalDialog.visible)
            compare(AppRouter.currentRoute, "settings")
        }
    }

    TestCase {
        name: "ParentalControlPage"
        when: windowShown

        function openPage(isTv) {
            TestData.clearStoredData()
            TestData.saveActiveAccount("guarded", "secret")
            TestData.setDeviceType(isTv)
            verify(TestData.saveLiveCatalogue([
                { category_id: "1", category_name: "World News", parental_control: "0", is_hide: "0" },
                { category_id: "2", category_name: "Sports", parental_control: "1", is_hide: "0" },
                { category_id: "3", category_name: "Kids", parental_control: "0", is_hide: "1" }
            ], []))
            const page = createTemporaryObject(parentalComponent, root)
            page.forceActiveFocus()
            tryVerify(() => findChild(page, "markTab0").activeFocus)
            return page
        }

        function test_lockByKeys() {
            const page = openPage(false)
            verify(findChild(page, "markTab0").selected)
            keyClick(Qt.Key_Right)
            verify(findChild(page, "markRow0").activeFocus)
            compare(findChild(findChild(page, "markRow1"), "cardLiveItemTitle").text, "2 Sports")
            verify(findChild(page, "markRow1").showLeadingIcon)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(page, "markRow0").showLeadingIcon)
            // The row keeps the focus through the change.
            verify(findChild(page, "markRow0").activeFocus)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            verify(findChild(page, "markTab1").selected)
            compare(page.marks.kind, 1)
        }

        // On a big screen the search is typed on the on-screen keyboard: capitals find the
        // same categories as lower case; closing the search brings every category back.
        function test_searchOnTheOnScreenKeyboard() {
            const page = openPage(true)
            keyClick(Qt.Key_Up)
            verify(page.appBar.backButton.activeFocus)
            keyClick(Qt.Key_Right)
            verify(page.appBar.searchButton.activeFocus)
            keyClick(Qt.Key_Return)
            verify(page.appBar.searchField.activeFocus)
            keyClick(Qt.Key_Return)
            const sheet = page.appBar.inputSheet
            tryVerify(() => sheet.opened)
            const keyboard = sheet.keyboard
            tryVerify(() => keyboard.activeFocus)
            // Shift (row 3, first key), then n, e, w, s by the arrows and select.
            const typeKey = (row, column) => {
                keyboard.focusRow = row
                keyboard.focusColumn = column
                keyClick(Qt.Key_Return)
            }
            typeKey(3, 0)
            compare(findChild(findChild(keyboard, "key_1_0"), "keyLabel").text, "Q")
            typeKey(3, 6)
            typeKey(1, 2)
            typeKey(1, 1)
            typeKey(2, 1)
            compare(page.appBar.searchField.text, "NEWS")
            compare(page.marks.query, "news")
            compare(page.marks.count, 1)
            // Held down, backspace repeats every 250 ms until let go.
            keyboard.focusRow = 1
            keyboard.focusColumn = 10
            keyPress(Qt.Key_Return)
            tryVerify(() => page.appBar.searchField.text === "", 3000)
            keyRelease(Qt.Key_Return)
            compare(page.marks.count, 3)
            typeKey(1, 3)
            // Return closes the sheet without a line feed; the focus goes back to the field.
            typeKey(2, 12)
            tryVerify(() => !sheet.visible)
            compare(page.appBar.searchField.text, "R")
            verify(page.appBar.searchField.activeFocus)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(page.marks.query, "")
            compare(page.marks.count, 3)
            TestData.setDeviceType(false)
        }
    }

    // The catalogue searches on a big screen: OK on the field opens the on-screen keyboard;
    // keys typed from a keyboard keep Enter as it was.
    TestCase {
        name: "CatalogueSearchKeyboard"
        when: windowShown

        // The sheet's prompt is in the interface language.
        function test_sheetPromptInTheLanguage_data() {
            return [{ tag: "en", language: "en", prompt: "Type..." }, { tag: "ar", language: "ar", prompt: "اكتب..." }]
        }
        function test_sheetPromptInTheLanguage(data) {
            AppLanguage.setLanguage(data.language)
            const sheet = createTemporaryObject(sheetComponent, root)
            sheet.ask("", VirtualKeyboardType.Alphanumeric, null)
            tryVerify(() => sheet.opened)
            compare(findChild(sheet.contentItem, "inputSheetText").text, data.prompt)
            sheet.close()
            AppLanguage.setLanguage("en")
        }

        function test_okOpensTheKeyboard() {
            TestData.setDeviceType(true)
            const bar = createTemporaryObject(catalogueBarComponent, root)
            const searches = []
            bar.searchChanged.connect(text => searches.push(text))
            bar.searchButton.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(bar.searchField.activeFocus)
            keyClick(Qt.Key_Return)
            const sheet = bar.keyboardOpener.sheet
            tryVerify(() => sheet && sheet.opened)
            // "q", then Escape: the text stays, the focus goes back to the field.
            sheet.keyboard.focusRow = 1
            sheet.keyboard.focusColumn = 0
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            compare(bar.searchField.text, "q")
            compare(searches, ["q"])
            verify(bar.searchField.activeFocus)
            keyClick("z")
            keyClick(Qt.Key_Return)
            verify(!sheet.visible)
            compare(searches, ["q", "qz"])
            TestData.setDeviceType(false)
        }
    }
}
