import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentrova

// The mobile login: an M3U link, a user name and password, or a stored account. It works
// by keys too: single-line fields, Enter logs in, the arrows and Tab move from card to
// field to the login button.
FocusScope {
    id: page
    objectName: "registerScreen"
    property var argument
    // A failure card floats above the login button, not over it.
    readonly property real messageCardBottom: loginButton.height + MyThemApp.dp(15)

    // 0: M3U link, 1: user name and password (Xtream), 2: stored accounts.
    property int loginType: 1

    RegisterController {
        id: controller
        onTop: !page.StackView.view || page.StackView.index === page.StackView.view.depth - 1
        onSucceeded: {
            QueryApp.changeDeviceOrientTV(false)
            AppRouter.push("welcome")
        }
        onFailed: Toast.showWarningToast(qsTr("login_2"), controller.failureMessage)
    }
    Component.onCompleted: controller.loadStoredAccounts()
    // The form is disabled while a login runs: the page holds the focus, and Back or Escape
    // cancel the login and give the focus back to the login button.
    Connections {
        target: controller
        function onLoadingChanged() {
            if (controller.loading)
                page.forceActiveFocus()
        }
    }
    Keys.onPressed: event => {
        if (controller.loading && event.key === Qt.Key_Escape) {
            event.accepted = true
            controller.cancelLogin()
            loginButton.forceActiveFocus()
        }
    }

    function selectType(type) {
        accountName.text = ""
        username.text = ""
        password.text = ""
        server.text = ""
        loginType = type
    }

    // The first field of the chosen login type (none for the stored accounts).
    function firstField() {
        return loginType === 2 ? loginButton : accountName
    }

    function login() {
        if (loginType === 0)
            controller.loginM3u(server.text, accountName.text)
        else
            controller.loginXtream(accountName.text, username.text, password.text, server.text)
    }

    component FieldLabel: Text {
        color: "white"
        font.pixelSize: MyThemApp.dp(14)
        font.bold: true
    }
    // Keeps the focused piece of the form in view.
    function reveal(item) {
        const top = item.mapToItem(form, 0, 0).y - MyThemApp.dp(10)
        const bottom = top + item.height + MyThemApp.dp(20)
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = bottom - scroller.height
    }

    component DarkField: TextField {
        Layout.fillWidth: true
        Layout.preferredHeight: MyThemApp.dp(48)
        onActiveFocusChanged: if (activeFocus) page.reveal(this)
        onAccepted: page.login()
        color: "white"
        placeholderTextColor: "#777777"
        font.pixelSize: MyThemApp.dp(15)
        selectByMouse: true
        background: Rectangle {
            radius: MyThemApp.dp(10)
            color: "#1E1A25"
            border.width: parent.activeFocus ? MyThemApp.dp(2) : 0
            border.color: MyThemApp.red
        }
    }
    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        enabled: !controller.loading

        Text {
            Layout.fillWidth: true
            Layout.preferredHeight: MyThemApp.titleBarHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("login_1")
            color: "white"
            font.pixelSize: MyThemApp.dp(18)
            font.bold: true
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: form.implicitHeight + MyThemApp.dp(30)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: form
                x: MyThemApp.dp(20)
                width: scroller.width - MyThemApp.dp(40)
                spacing: MyThemApp.dp(12)

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: MyThemApp.dp(1)
                    color: "#33FFFFFF"
                }
                LoginTypeCard {
                    id: m3uCard
                    objectName: "m3uTypeCard"
                    Layout.fillWidth: true
                    onActiveFocusChanged: if (activeFocus) page.reveal(this)
                    KeyNavigation.down: xtreamCard
                    icon: "qrc:/assets/images/icons/link.png"
                    title: "URL"
                    badge: "M3U"
                    selected: page.loginType === 0
                    onClicked: page.selectType(0)
                }
                LoginTypeCard {
                    id: xtreamCard
                    objectName: "xtreamTypeCard"
                    Layout.fillWidth: true
                    focus: true
                    onActiveFocusChanged: if (activeFocus) page.reveal(this)
                    KeyNavigation.up: m3uCard
                    KeyNavigation.down: storedCard.visible ? storedCard : page.firstField()
                    icon: "qrc:/assets/images/icons/lock.png"
                    title: qsTr("login_4")
                    badge: "Xtream"
                    selected: page.loginType === 1
                    onClicked: page.selectType(1)
                }
                LoginTypeCard {
                    id: storedCard
                    objectName: "storedTypeCard"
                    Layout.fillWidth: true
                    onActiveFocusChanged: if (activeFocus) page.reveal(this)
                    KeyNavigation.up: xtreamCard
                    KeyNavigation.down: page.firstField()
                    visible: controller.storedAccounts.length > 0
                    icon: "qrc:/assets/images/icons/lock.png"
                    title: qsTr("login_5")
                    badge: String(controller.storedAccounts.length)
                    selected: page.loginType === 2
                    onClicked: page.selectType(2)
                }

                FieldLabel {
                    visible: page.loginType !== 2
                    Layout.topMargin: MyThemApp.dp(8)
                    text: qsTr("login_7")
                }
                DarkField {
                    id: accountName
                    objectName: "accountNameField"
                    visible: page.loginType !== 2
                    placeholderText: qsTr("login_8")
                    KeyNavigation.up: storedCard.visible ? storedCard : xtreamCard
                    KeyNavigation.down: page.loginType === 1 ? username : server
                }
                FieldLabel {
                    visible: page.loginType === 1
                    text: qsTr("login_9")
                }
                DarkField {
                    id: username
                    objectName: "usernameField"
                    visible: page.loginType === 1
                    placeholderText: qsTr("login_10")
                    KeyNavigation.up: accountName
                    KeyNavigation.down: password
                }
                FieldLabel {
                    visible: page.loginType === 1
                    text: qsTr("login_11")
                }
                DarkField {
                    id: password
                    objectName: "passwordField"
                    visible: page.loginType === 1
                    echoMode: TextInput.Password
                    placeholderText: qsTr("login_12")
                    KeyNavigation.up: username
                    KeyNavigation.down: server
                }
                FieldLabel {
                    visible: page.loginType !== 2
                    text: page.loginType === 0 ? qsTr("login_6") : qsTr("login_13")
                }
                DarkField {
                    id: server
                    objectName: "serverField"
                    visible: page.loginType !== 2
                    placeholderText: page.loginType === 0
                        ? "http://example.com:8080/get.php?username=USER&password=PASS&type=m3u"
                        : "http://example.com:8080"
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
                    KeyNavigation.up: page.loginType === 1 ? password : accountName
                    KeyNavigation.down: loginButton
                }

                Repeater {
                    model: page.loginType === 2 ? controller.storedAccounts : []
                    CardAccountItem {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.topMargin: index === 0 ? 0 : 3
                        accountName: modelData.name
                        createdText: modelData.created
                        active: modelData.active
                        onClicked: controller.loginStored(index)
                        onActiveFocusChanged: if (activeFocus) page.reveal(this)
                    }
                }
            }
        }

        CardTallButton {
            id: loginButton
            objectName: "loginButton"
            Layout.fillWidth: true
            Layout.leftMargin: MyThemApp.dp(20)
            Layout.rightMargin: MyThemApp.dp(20)
            Layout.topMargin: MyThemApp.dp(10)
            Layout.bottomMargin: MyThemApp.dp(15)
            label: qsTr("login_14")
            loading: controller.loading
            onClicked: page.login()
            KeyNavigation.up: page.loginType === 2 ? storedCard : server
        }
    }
}
