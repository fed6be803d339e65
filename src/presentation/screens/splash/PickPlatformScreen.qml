import QtQuick
import QtQuick.Layouts
import Zentrova

// Asks once whether this is a big screen or a mobile device; the answer selects the login.
FocusScope {
    id: page
    objectName: "pickPlatformScreen"
    property var argument

    function choose(isTv) {
        SettingsCubit.updateDevice(isTv)
        AppRouter.replace(isTv ? "register-tv" : "register")
    }

    Rectangle {
        anchors.fill: parent
        color: Constants.kDecorBackground
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 0

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("device_1")
            color: "white"
            font.pixelSize: MyThemApp.screenTitle
            font.bold: true
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: MyThemApp.dp(10)
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("device_2")
            color: "white"
            font.pixelSize: MyThemApp.smallTitle
        }
        RowLayout {
            Layout.topMargin: MyThemApp.dp(20)
            Layout.fillWidth: true
            spacing: 0
            Item { Layout.fillWidth: true }
            CardWelcomeTv {
                id: mobileCard
                objectName: "mobileCard"
                Layout.preferredWidth: page.width * 0.3
                Layout.preferredHeight: page.height * 0.5
                icon: "qrc:/assets/images/mobile.png"
                title: qsTr("device_mobile")
                onClicked: page.choose(false)
                KeyNavigation.right: tvCard
            }
            Item { Layout.fillWidth: true }
            CardWelcomeTv {
                id: tvCard
                objectName: "tvCard"
                Layout.preferredWidth: page.width * 0.3
                Layout.preferredHeight: page.height * 0.5
                icon: "qrc:/assets/images/tv.png"
                title: qsTr("device_tv")
                focus: true
                onClicked: page.choose(true)
                KeyNavigation.left: mobileCard
            }
            Item { Layout.fillWidth: true }
        }
    }
}
