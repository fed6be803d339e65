import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentrova

// The big-screen login: account name, user name, password and server address, typed with
// the device's own keyboard; arrows move through the form from top to bottom.
FocusScope {
    id: page
    objectName: "registerUserTv"
    property var argument

    RegisterController {
        id: controller
        onSucceeded: AppRouter.replace("welcome")
        onFailed: {
            Toast.showWarningToast(qsTr("login_2"), qsTr("login_3"))
            loginButton.forceActiveFocus()
        }
    }

    function login() {
        controller.loginTv(accountName.text, username.text, password.text, server.text)
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }
    IntroImageAnimated {
        anchors.fill: parent
        opacity: 0.1
    }

    BusyIndicator {
        objectName: "loginSpinner"
        anchors.centerIn: parent
        running: controller.loading
        visible: controller.loading
    }

    Item {
        id: content
        anchors.fill: parent
        visible: !controller.loading
        readonly property bool wide: width >= MyThemApp.dp(800)

        Flickable {
            id: scroller
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, layout.implicitHeight + MyThemApp.dp(40))
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Item {
                id: layout
                width: scroller.width
                height: scroller.contentHeight
                implicitHeight: content.wide ? panel.height : picture.height + panel.height + MyThemApp.dp(40)
                // Wide: picture and form side by side with equal space around them.
                // Narrow: stacked and centred.
                readonly property real gap: (width - picture.width - panel.width) / 3

                Image {
                    id: picture
                    objectName: "loginPicture"
                    readonly property real side: content.wide ? page.height / 2 : page.height / 4
                    width: side
                    height: side
                    x: content.wide ? layout.gap : (layout.width - width) / 2
                    y: content.wide ? (layout.height - height) / 2 : MyThemApp.dp(20)
                    source: "qrc:/assets/images/splash.png"
                    fillMode: Image.PreserveAspectFit
                }

                Rectangle {
                    id: panel
                    objectName: "loginForm"
                    width: page.width * (content.wide ? 0.4 : 0.9)
                    height: form.implicitHeight + MyThemApp.dp(48)
                    x: content.wide ? 2 * layout.gap + picture.width : (layout.width - width) / 2
                    y: content.wide ? (layout.height - height) / 2 : picture.y + picture.height + MyThemApp.dp(20)
                    radius: MyThemApp.dp(16)
                    color: Qt.rgba(0x1E / 255, 0x1A / 255, 0x25 / 255, 0.85)
                    border.color: Qt.rgba(1, 1, 1, 0.06)

                    ColumnLayout {
                        id: form
                        anchors.centerIn: parent
                        width: Math.min(parent.width - MyThemApp.dp(40), MyThemApp.dp(300))
                        spacing: MyThemApp.dp(14)

                        LoginInputTv {
                            id: accountName
                            objectName: "accountNameInput"
                            Layout.fillWidth: true
                            Layout.maximumWidth: MyThemApp.dp(300)
                            focus: true
                            hint: qsTr("login_7")
                            icon: "qrc:/assets/images/icons/list.png"
                            onAccepted: username.forceActiveFocus()
                            KeyNavigation.down: username
                        }
                        LoginInputTv {
                            id: username
                            objectName: "usernameInput"
                            Layout.fillWidth: true
                            Layout.maximumWidth: MyThemApp.dp(300)
                            hint: qsTr("login_9")
                            icon: "qrc:/assets/images/icons/person.png"
                            onAccepted: password.forceActiveFocus()
                            KeyNavigation.up: accountName
                            KeyNavigation.down: password
                        }
                        LoginInputTv {
                            id: password
                            objectName: "passwordInput"
                            Layout.fillWidth: true
                            Layout.maximumWidth: MyThemApp.dp(300)
                            hint: qsTr("login_11")
                            icon: "qrc:/assets/images/icons/lock.png"
                            masked: true
                            onAccepted: server.forceActiveFocus()
                            KeyNavigation.up: username
                            KeyNavigation.down: server
                        }
                        LoginInputTv {
                            id: server
                            objectName: "serverInput"
                            Layout.fillWidth: true
                            Layout.maximumWidth: MyThemApp.dp(300)
                            hint: "http://example.com:8080"
                            icon: "qrc:/assets/images/icons/globe.png"
                            onAccepted: loginButton.forceActiveFocus()
                            KeyNavigation.up: password
                            KeyNavigation.down: loginButton
                        }
                        CardButtonWatchMovie {
                            id: loginButton
                            objectName: "loginButton"
                            Layout.fillWidth: true
                            Layout.preferredHeight: MyThemApp.dp(50)
                            label: qsTr("login_14")
                            onClicked: page.login()
                            KeyNavigation.up: server
                            KeyNavigation.down: usersButton
                        }
                        CardButtonWatchMovie {
                            id: usersButton
                            objectName: "usersButton"
                            Layout.fillWidth: true
                            Layout.preferredHeight: MyThemApp.dp(50)
                            label: qsTr("users")
                            onClicked: AppRouter.push("users")
                            KeyNavigation.up: loginButton
                        }
                    }
                }
            }
        }
    }
}
