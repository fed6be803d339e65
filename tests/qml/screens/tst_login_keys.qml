import QtQuick
import QtTest
import Zentrova

// Both login forms by keys alone: the arrows and Tab move through them in order, Enter in a
// field moves on (big screen) or logs in (mobile), and no field takes a newline or a tab.
Item {
    id: root
    width: 1000
    height: 600

    TestCase {
        id: testCase
        name: "LoginKeys"
        width: 1000
        height: 600
        when: windowShown

        Component {
            id: tvComponent
            RegisterUserTv {
                width: root.width
                height: root.height
            }
        }
        Component {
            id: mobileComponent
            RegisterScreen {
                width: root.width
                height: root.height
            }
        }

        SignalSpy {
            id: authSpy
            target: AuthBloc
            signalName: "stateChanged"
        }

        function open(component) {
            TestData.clearStoredData()
            const page = createTemporaryObject(component, root)
            page.forceActiveFocus()
            return page
        }
        function item(page, name) {
            return findChild(page, name)
        }
        // Presses the key and checks where the focus lands, step by step.
        function walk(page, key, names) {
            for (const name of names) {
                keyClick(key)
                verify(item(page, name).activeFocus, "focus on " + name + " after " + key)
            }
        }
        function type(text) {
            for (const c of text)
                keyClick(c)
        }

        function test_tvArrowsFollowTheForm() {
            const page = open(tvComponent)
            tryVerify(() => item(page, "accountNameInput").activeFocus)
            walk(page, Qt.Key_Down, ["usernameInput", "passwordInput", "serverInput", "loginButton", "usersButton"])
            walk(page, Qt.Key_Up, ["loginButton", "serverInput", "passwordInput", "usernameInput",
                                   "accountNameInput", "xtreamTab"])
            walk(page, Qt.Key_Right, ["m3uTab"])
        }

        function test_tvEnterMovesOnAndFieldsStayOneLine() {
            const page = open(tvComponent)
            tryVerify(() => item(page, "accountNameInput").activeFocus)
            type("Home")
            keyClick(Qt.Key_Return)
            verify(item(page, "usernameInput").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(item(page, "passwordInput").activeFocus)
            compare(item(page, "accountNameInput").text, "Home")
            compare(item(page, "usernameInput").text, "")
        }

        // The M3U link is reachable from the big screen: the link field replaces the three
        // panel fields, and the arrows skip what is hidden.
        function test_tvM3uMode() {
            const page = open(tvComponent)
            tryVerify(() => item(page, "accountNameInput").activeFocus)
            walk(page, Qt.Key_Up, ["xtreamTab"])
            walk(page, Qt.Key_Right, ["m3uTab"])
            keyClick(Qt.Key_Return)
            verify(page.m3u)
            verify(!item(page, "usernameInput").visible)
            verify(!item(page, "passwordInput").visible)
            walk(page, Qt.Key_Down, ["accountNameInput", "serverInput", "loginButton"])
            walk(page, Qt.Key_Up, ["serverInput", "accountNameInput", "m3uTab"])
        }

        function test_mobileArrowsFollowTheForm() {
            const page = open(mobileComponent)
            tryVerify(() => item(page, "xtreamTypeCard").activeFocus)
            walk(page, Qt.Key_Down, ["accountNameField", "usernameField", "passwordField", "serverField",
                                     "loginButton"])
            walk(page, Qt.Key_Up, ["serverField", "passwordField", "usernameField", "accountNameField",
                                   "xtreamTypeCard", "m3uTypeCard"])
            // Select on the M3U card: the link replaces the panel fields.
            keyClick(Qt.Key_Return)
            compare(page.loginType, 0)
            walk(page, Qt.Key_Down, ["xtreamTypeCard", "accountNameField", "serverField", "loginButton"])
        }

        function test_mobileTabMovesAndTakesNoTab() {
            const page = open(mobileComponent)
            tryVerify(() => item(page, "xtreamTypeCard").activeFocus)
            walk(page, Qt.Key_Down, ["accountNameField", "usernameField", "passwordField", "serverField"])
            type("http://127.0.0.1:1")
            keyClick(Qt.Key_Tab)
            verify(item(page, "loginButton").activeFocus)
            compare(item(page, "serverField").text, "http://127.0.0.1:1")
        }

        // Enter in a field logs in with what was typed (the address alone is enough to try),
        // and the address keeps no newline.
        function test_mobileEnterLogsIn() {
            const page = open(mobileComponent)
            tryVerify(() => item(page, "xtreamTypeCard").activeFocus)
            walk(page, Qt.Key_Down, ["accountNameField", "usernameField", "passwordField", "serverField"])
            type("http://127.0.0.1:1")
            authSpy.clear()
            keyClick(Qt.Key_Return)
            compare(item(page, "serverField").text, "http://127.0.0.1:1")
            verify(authSpy.count > 0, "a login was sent")
            tryVerify(() => AuthBloc.state.isFailed, 10000)
        }
    }
}
