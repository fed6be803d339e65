import QtQuick
import QtQuick.Controls
import Zentrova

// The settings: a grid of entries that open the account and content screens, the option
// dialogs of playback and display (and of the interface's size), clear data, open the
// support page and log out. The arrows move over the grid and up to the back button.
FocusScope {
    id: screen
    objectName: "settingsScreen"
    property var argument

    readonly property alias controller: controller
    readonly property alias grid: grid
    readonly property alias backButton: appBar.backButton
    readonly property alias parentalDialog: parentalDialog
    readonly property alias confirmDialog: confirmDialog
    readonly property alias streamFormatDialog: streamFormatDialog
    readonly property alias languageDialog: languageDialog
    readonly property alias subtitlesDialog: subtitlesDialog
    readonly property alias timeDialog: timeDialog
    readonly property alias scaleDialog: scaleDialog
    readonly property alias guideDialog: guideDialog

    readonly property var entries: [
        { key: "users", icon: "people" },
        { key: "parental", icon: "lock" },
        { key: "hide_caty", icon: "eye-off" },
        { key: "favourite", icon: "heart" },
        { key: "recent_view", icon: "tv" },
        { key: "stream_format", icon: "list" },
        { key: "language", icon: "globe" },
        { key: "subtitles", icon: "subtitles" },
        { key: "time_shift", icon: "time-lapse" },
        { key: "interface_scale", icon: "fullscreen" },
        { key: "hardware_decoding", icon: "desktop" },
        { key: "guide", icon: "list" },
        { key: "refresh", icon: "refresh" },
        { key: "clear_cache", icon: "delete" },
        { key: "support", icon: "info" },
        { key: "exit", icon: "logout" }
    ]
    readonly property bool rightToLeft: LayoutMirroring.enabled

    SettingsController {
        id: controller
    }

    // The entry's action; `from` gets the focus back when a dialog closes.
    function activate(key, from) {
        switch (key) {
        case "users":
            AppRouter.push("users")
            break
        case "parental":
        case "hide_caty":
            parentalDialog.target = key === "parental" ? "parental" : "hide-caty"
            parentalDialog.ask(from)
            break
        case "favourite":
            AppRouter.push("favourite")
            break
        case "recent_view":
            confirmDialog.ask(from)
            break
        case "stream_format":
            streamFormatDialog.ask(from)
            break
        case "language":
            // A new reading direction makes the grid build its cells anew, the tile that
            // opened the dialog with them: the focus goes back through the grid, whose
            // current cell is still the language's.
            languageDialog.ask(grid)
            break
        case "subtitles":
            subtitlesDialog.ask(from)
            break
        case "time_shift":
            timeDialog.ask(from)
            break
        case "interface_scale":
            scaleDialog.ask(from)
            break
        case "hardware_decoding":
            controller.hardwareDecoding = !controller.hardwareDecoding
            break
        case "guide":
            guideDialog.ask(from)
            break
        case "refresh":
            AppRouter.push("download")
            break
        case "clear_cache":
            controller.clearCache()
            break
        case "support":
            controller.openSupport()
            break
        case "exit":
            controller.logOut()
            break
        }
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    AppBarSettings {
        id: appBar
        objectName: "appBarSettings"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: MyThemApp.dp(10)
        dateText: controller.dateText
        expiryText: controller.expiryText
        loggedIn: controller.loggedIn
        downTarget: grid
        onBackClicked: AppRouter.pop()
    }

    TvGridView {
        id: grid
        objectName: "settingsGrid"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: MyThemApp.dp(10)
        anchors.topMargin: MyThemApp.dp(20)
        focus: true
        navUp: appBar.backButton

        readonly property real spacing: MyThemApp.dp(10)
        cellWidth: Math.floor(width / 3)
        cellHeight: (cellWidth - spacing) / 4 + spacing
        model: screen.entries

        delegate: FocusScope {
            id: cell
            required property int index
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            onActiveFocusChanged: if (activeFocus) grid.takeCurrent(index)

            CardSettingsItem {
                objectName: "settingsEntry_" + cell.modelData.key
                x: grid.spacing / 2
                y: grid.spacing / 2
                width: parent.width - grid.spacing
                height: parent.height - grid.spacing
                focus: true
                // The hardware decoding entry shows its state, which OK turns over.
                label: cell.modelData.key === "hardware_decoding"
                       ? qsTr("hardware_decoding") + ": "
                         + (controller.hardwareDecoding ? qsTr("hardware_decoding_auto") : qsTr("hardware_decoding_off"))
                       : qsTr(cell.modelData.key)
                icon: "qrc:/assets/images/icons/" + cell.modelData.icon + ".png"
                onClicked: screen.activate(cell.modelData.key, this)
            }
        }
    }

    DialogParental {
        id: parentalDialog
        // The screen the accepted code opens.
        property string target
        rightToLeft: screen.rightToLeft
        onAnswered: accepted => {
            if (accepted)
                AppRouter.push(target)
        }
    }
    DialogActions {
        id: confirmDialog
        title: qsTr("clear_all_recent")
        rightToLeft: screen.rightToLeft
        onAnswered: accepted => {
            if (accepted)
                controller.clearAllRecent()
        }
    }
    DialogStreamFormat {
        id: streamFormatDialog
        rightToLeft: screen.rightToLeft
    }
    DialogLanguage {
        id: languageDialog
        rightToLeft: screen.rightToLeft
    }
    DialogSubtitles {
        id: subtitlesDialog
        controller: controller
        rightToLeft: screen.rightToLeft
    }
    DialogTimeShifting {
        id: timeDialog
        rightToLeft: screen.rightToLeft
    }
    DialogInterfaceScale {
        id: scaleDialog
        rightToLeft: screen.rightToLeft
    }
    DialogGuide {
        id: guideDialog
        rightToLeft: screen.rightToLeft
    }
}
