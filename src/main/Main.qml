import QtQuick
import QtQuick.Window
import Zentrova

Window {
    id: window
    objectName: "mainWindow"
    width: 1000
    height: 600
    minimumWidth: 1000
    minimumHeight: 600
    x: Math.max(0, (Screen.width - width) / 2)
    y: Math.max(0, (Screen.height - height) / 2)
    visible: true
    title: Constants.kAppName
    color: MyThemApp.background

    Item {
        anchors.fill: parent
        // Arabic is laid out right to left, mirrored as a whole.
        LayoutMirroring.enabled: QueryApp.isArabic
        LayoutMirroring.childrenInherit: true

        AppNavigator {
            id: navigator
            anchors.fill: parent
        }
        ToastLayer {
            anchors.fill: parent
        }
        MessageCardLayer {
            anchors.fill: parent
            page: navigator.currentItem
        }
    }
}
