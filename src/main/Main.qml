import QtQuick
import QtQuick.Window
import Zentrova

// Start-up places and shows the window (WindowPlacement): where the last session left it.
Window {
    id: window
    objectName: "mainWindow"
    minimumWidth: 1000
    minimumHeight: 600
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
        ReachNotice {}
        MessageCardLayer {
            anchors.fill: parent
            page: navigator.currentItem
        }
    }
}
