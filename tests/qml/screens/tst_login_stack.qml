import QtQuick
import QtTest
import Zentrova

// The mobile login page left in the real page stack under later pages, as after a login:
// only the page on top answers the authentication state. Logging out shows no false login
// failure; an account switch leads to one home screen in place of the splash, and no
// splash stays behind it.
Item {
    id: root
    width: 1000
    height: 600

    Component {
        id: navigatorComponent
        AppNavigator {
            anchors.fill: parent
        }
    }
    Component {
        id: settingsComponent
        SettingsController {}
    }
    Component {
        id: usersComponent
        UsersController {}
    }

    TestCase {
        name: "LoginStack"
        when: windowShown

        SignalSpy {
            id: cards
            target: Toast
            signalName: "messageCardRequested"
        }

        // The mobile login page with another page over it, in a real navigator.
        function stackedLogin() {
            TestData.clearStoredData()
            TestData.setDeviceType(false)
            TestData.saveActiveAccount("home", "secret")
            // A stack that is not empty: the navigator does not open the splash by itself.
            AppRouter.go("register")
            const navigator = createTemporaryObject(navigatorComponent, root)
            AppRouter.go("register")
            AppRouter.push("favourite")
            compare(navigator.depth, 2)
            tryVerify(() => !navigator.busy)
            compare(navigator.get(0).objectName, "registerScreen")
            cards.clear()
            return navigator
        }

        function routesOf(navigator) {
            const names = []
            for (let i = 0; i < navigator.depth; ++i)
                names.push(navigator.get(i).objectName)
            return names
        }

        function test_logOutShowsNoLoginFailure() {
            const navigator = stackedLogin()
            const settings = createTemporaryObject(settingsComponent, root)
            settings.logOut()
            // The splash comes on top once the store has logged out.
            tryCompare(AppRouter, "depth", 3)
            compare(cards.count, 0)
        }

        function test_accountSwitchLeavesOneHomeScreen() {
            const navigator = stackedLogin()
            const users = createTemporaryObject(usersComponent, root)
            tryVerify(() => !users.loading && users.count === 1)
            users.loginAccount(0)
            tryCompare(AppRouter, "currentRoute", "welcome", 6000)
            tryVerify(() => !navigator.busy)
            compare(routesOf(navigator), ["registerScreen", "favouriteScreen", "welcomeScreen"])
            compare(AppRouter.depth, 3)
        }

        // The splash gives way from where it stands, taking what was pushed over it along.
        function test_splashReplacesItselfNotTheTopPage() {
            const navigator = stackedLogin()
            AppRouter.pushPath("/")
            AppRouter.push("favourite")
            compare(AppRouter.depth, 4)
            tryCompare(AppRouter, "currentRoute", "welcome", 6000)
            tryVerify(() => !navigator.busy)
            compare(routesOf(navigator), ["registerScreen", "favouriteScreen", "welcomeScreen"])
            compare(AppRouter.depth, 3)
        }
    }
}
