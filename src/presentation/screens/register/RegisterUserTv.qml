import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zentrova

// The big-screen login: account name, user name, password and server address (or an M3U
// link), typed with the device's own keyboard; arrows move through the form from top to
// bottom. While a login runs the form stays in place, dimmed, under a busy indicator.
FocusScope {
    id: page
    objectName: "registerUserTv"
    property var argument
    // The panel's own fields, or one M3U link that carries them.
    property bool m3u: false
    // A failure card goes under the picture, clear of the form's buttons.
    readonly property real messageCardCenterX: content.wide ? picture.x + picture.width / 2 : -1

    RegisterController {
        id: controller
        onTop: !page.StackView.view || page.StackView.index === page.StackView.view.depth - 1
        onSucceeded: AppRouter.replace("welcome")
        onFailed: {
            Toast.showWarningToast(qsTr("login_2"), controller.failureMessage)
            loginButton.forceActiveFocus()
        }
    }

    function login() {
        if (!m3u)
            controller.loginTv(accountName.text, username.text, password.text, server.text)
        else if (accountName.text !== "" && server.text !== "")
            controller.loginM3u(server.text, accountName.text)
    }
    function selectMode(isM3u) {
        if (m3u === isM3u)
            return
        accountName.text = ""
        username.text = ""
        password.text = ""
        server.text = ""
        m3u = isM3u
    }

    // The form is disabled while a login runs; the focus waits on the busy layer.
    Connections {
        target: controller
        function onLoadingChanged() {
            if (controller.loading)
                busy.forceActiveFocus()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }
    IntroImageAnimated {
        anchors.fill: parent
        opacity: 0.1
    }

    Item {
        id: content
        anchors.fill: parent
        enabled: !controller.loading
        opacity: controller.loading ? 0.35 : 1
        readonly property bool wide: width >= MyThemApp.dp(800)
        // Explicit positions do not follow the layout's mirroring: right to left, the
        // picture goes to the right and the form to the left.
        readonly property bool rtl: page.LayoutMirroring.enabled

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
                    x: !content.wide ? (layout.width - width) / 2
                                     : (content.rtl ? layout.width - layout.gap - width : layout.gap)
                    y: content.wide ? (layout.height - height) / 2 : MyThemApp.dp(20)
                    source: "qrc:/assets/images/splash.png"
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                }

                Rectangle {
                    id: panel
                    objectName: "loginForm"
                    width: page.width * (content.wide ? 0.4 : 0.9)
                    height: form.implicitHeight + MyThemApp.dp(48)
                    x: !content.wide ? (layout.width - width) / 2
                                     : (content.rtl ? layout.gap : 2 * layout.gap + picture.width)
                    y: content.wide ? (layout.height - height) / 2 : picture.y + picture.height + MyThemApp.dp(20)
                    radius: MyThemApp.dp(16)
                    color: Qt.rgba(0x1E / 255, 0x1A / 255, 0x25 / 255, 0.85)
                    border.color: Qt.rgba(1, 1, 1, 0.06)

                    ColumnLayout {
                        id: form
                        anchors.centerIn: parent
                        width: Math.min(parent.width - MyThemApp.dp(40), MyThemApp.dp(300))
                        spacing: MyThemApp.dp(14)

                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: MyThemApp.dp(10)
                            BarTabItem {
                                id: xtreamTab
                                objectName: "xtreamTab"
                                icon: "qrc:/assets/images/icons/lock.png"
                                label: "Xtream"
                                selected: !page.m3u
                                onClicked: page.selectMode(false)
                                KeyNavigation.right: m3uTab
                                KeyNavigation.down: accountName
                            }
                            BarTabItem {
                                id: m3uTab
                                objectName: "m3uTab"
                                icon: "qrc:/assets/images/icons/link.png"
                                label: "M3U"
                                selected: page.m3u
                                onClicked: page.selectMode(true)
                                KeyNavigation.left: xtreamTab
                                KeyNavigation.down: accountName
                            }
                        }
                        LoginInputTv {
                            id: accountName
                            objectName: "accountNameInput"
                            Layout.fillWidth: true
                            Layout.maximumWidth: MyThemApp.dp(300)
                            focus: true
                            hint: qsTr("login_7")
                            icon: "qrc:/assets/images/icons/list.png"
                            onAccepted: (page.m3u ? server : username).forceActiveFocus()
                            KeyNavigation.up: page.m3u ? m3uTab : xtreamTab
                            KeyNavigation.down: page.m3u ? server : username
                        }
                        LoginInputTv {
                            id: username
                            objectName: "usernameInput"
                            visible: !page.m3u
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
                            visible: !page.m3u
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
                            hint: page.m3u ? "http://example.com:8080/get.php?username=USER&password=PASS&type=m3u"
                                           : "http://example.com:8080"
                            icon: page.m3u ? "qrc:/assets/images/icons/link.png" : "qrc:/assets/images/icons/globe.png"
                            onAccepted: loginButton.forceActiveFocus()
                            KeyNavigation.up: page.m3u ? accountName : password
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

    // Over the dimmed form while a login runs: a busy indicator that shows on the dark
    // background. It holds the focus meanwhile; Back or Escape cancel the login and give the
    // focus back to the login button.
    FocusScope {
        id: busy
        objectName: "loginBusy"
        anchors.fill: parent
        visible: controller.loading
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape) {
                event.accepted = true
                controller.cancelLogin()
                loginButton.forceActiveFocus()
            }
        }

        Rectangle {
            anchors.centerIn: parent
            width: busyColumn.implicitWidth + MyThemApp.dp(60)
            height: busyColumn.implicitHeight + MyThemApp.dp(40)
            radius: MyThemApp.dp(16)
            color: MyThemApp.panel
            border.width: MyThemApp.dp(1)
            border.color: Qt.rgba(1, 1, 1, 0.12)
            Column {
                id: busyColumn
                anchors.centerIn: parent
                spacing: MyThemApp.dp(14)
                LoadingDots {
                    objectName: "loginSpinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: MyThemApp.red
                    size: MyThemApp.dp(60)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("login_busy")
                    color: "white"
                    font.pixelSize: MyThemApp.mediumTitle
                    font.bold: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("login_cancel_hint")
                    color: MyThemApp.textDim
                    font.pixelSize: MyThemApp.smallTitle
                }
            }
        }
    }
}
