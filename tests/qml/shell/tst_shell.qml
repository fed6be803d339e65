import QtQuick
import QtTest
import Zentrova

// Focus and keys of the shell's shared pieces and the onboarding screens.
Item {
    id: root
    width: 1000
    height: 600

    Component {
        id: pressableComponent
        FocusPressable {
            width: 200
            height: 100
            property int presses: 0
            onClicked: presses++
        }
    }
    Component {
        id: cardsComponent
        MessageCardLayer {
            anchors.fill: parent
        }
    }
    Component {
        id: pickComponent
        PickPlatformScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: loginTvComponent
        RegisterUserTv {
            anchors.fill: parent
        }
    }
    Component {
        id: welcomeComponent
        WelcomeScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: tallButtonComponent
        CardTallButton {
            width: 300
            label: "GO"
        }
    }

    TestCase {
        name: "Shell"
        when: windowShown

        function test_selectKeyPressesTheFocusedControl() {
            const pressable = createTemporaryObject(pressableComponent, root)
            pressable.forceActiveFocus()
            keyClick(Qt.Key_Select)
            compare(pressable.presses, 1)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(pressable.presses, 3)
            mouseClick(pressable)
            compare(pressable.presses, 4)
        }

        function test_newerMessageCardReplacesTheShownOne() {
            const layer = createTemporaryObject(cardsComponent, root)
            Toast.showWarningToast("first title", "first message")
            Toast.showWarningToast("second title", "second message")
            const title = findChild(layer, "messageCardTitle")
            compare(title.text, "second title")
            verify(layer.shown)
            Toast.showSoftToast()
            compare(title.text, "Cache Clear Successful")
            compare(findChild(layer, "messageCardMessage").text, "The cache has been successfully cleared.")
        }

        function test_tallButtonShowsFocusOnBigScreensOnly() {
            SettingsCubit.updateDevice(true)
            const focused = createTemporaryObject(tallButtonComponent, root)
            const other = createTemporaryObject(tallButtonComponent, root)
            focused.forceActiveFocus()
            const focusedFill = findChild(focused, "tallButtonFill")
            const otherFill = findChild(other, "tallButtonFill")
            verify(otherFill.opacity < focusedFill.opacity)
            SettingsCubit.updateDevice(false)
            compare(otherFill.opacity, focusedFill.opacity)
            SettingsCubit.updateDevice(true)
        }

        function test_deviceChoiceStartsOnBigScreen() {
            AppRouter.go("platform-pick")
            const page = createTemporaryObject(pickComponent, root)
            page.forceActiveFocus()
            verify(findChild(page, "tvCardFace").activeFocus)
            keyClick(Qt.Key_Left)
            verify(findChild(page, "mobileCardFace").activeFocus)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Select)
            compare(SettingsCubit.state.isTV, true)
            compare(AppRouter.currentRoute, "register-tv")
        }

        function test_bigScreenLoginFocusOrder() {
            const page = createTemporaryObject(loginTvComponent, root)
            page.forceActiveFocus()
            const order = ["accountNameInput", "usernameInput", "passwordInput", "serverInput",
                           "loginButton", "usersButton"]
            verify(findChild(page, order[0]).activeFocus)
            for (let i = 1; i < order.length; ++i) {
                keyClick(Qt.Key_Down)
                verify(findChild(page, order[i]).activeFocus, order[i])
            }
            for (let i = order.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Up)
                verify(findChild(page, order[i]).activeFocus, order[i])
            }
            // Typing goes into the focused input.
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            compare(findChild(page, "accountNameInputField").text, "hi")
        }

        function test_bigScreenLoginIgnoresIncompleteForms() {
            AppRouter.go("register-tv")
            const page = createTemporaryObject(loginTvComponent, root)
            page.forceActiveFocus()
            findChild(page, "accountNameInputField").text = "home"
            findChild(page, "usernameInputField").text = "demo"
            findChild(page, "passwordInputField").text = "demo"
            findChild(page, "loginButton").forceActiveFocus()
            keyClick(Qt.Key_Return)
            TestData.settle()
            verify(!AuthBloc.state.isLoading)
            compare(AppRouter.currentRoute, "register-tv")
        }

        function test_homeScreenFocusStartsOnLiveCard() {
            const page = createTemporaryObject(welcomeComponent, root)
            page.forceActiveFocus()
            tryVerify(() => findChild(page, "liveCardFace").activeFocus)
            keyClick(Qt.Key_Right)
            verify(findChild(page, "moviesCardFace").activeFocus)
            keyClick(Qt.Key_Down)
            verify(findChild(page, "moviesCardDownloadBar").activeFocus)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            verify(findChild(page, "favouritesButton").activeFocus)
        }
    }
}
