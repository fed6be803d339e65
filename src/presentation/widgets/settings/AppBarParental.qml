import QtQuick
import QtQuick.Controls
import OrviVirtualKeyboard
import Zentrova

// The title bar of the parental control and hidden categories screens: back, the title,
// and a search that the icon at the far end opens and closes (closing empties it). On a
// big-screen device the search field is typed on the on-screen keyboard, which select on
// the field opens; elsewhere it is typed into directly. Every change reports the text in
// lower case.
Item {
    id: bar
    property string title: qsTr("parental")
    readonly property alias backButton: back
    readonly property alias searchButton: toggle
    readonly property alias searchField: field
    readonly property alias inputSheet: sheet
    property bool searchOpen: false
    property Item downTarget: null
    signal backClicked()
    signal searchChanged(string text)

    implicitHeight: MyThemApp.dp(44)

    function closeSearch() {
        searchOpen = false
        field.text = ""
        searchChanged("")
    }

    IconButton {
        id: back
        objectName: "parentalBackButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: "qrc:/assets/images/icons/back-arrow.png"
        iconSize: MyThemApp.dp(22)
        // The picture points left; in a right-to-left layout back is to the right.
        transform: Scale {
            origin.x: back.width / 2
            xScale: bar.LayoutMirroring.enabled ? -1 : 1
        }
        onClicked: bar.backClicked()
        KeyNavigation.right: bar.searchOpen ? field : toggle
        KeyNavigation.down: bar.downTarget
    }
    Text {
        anchors.left: back.right
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        color: "white"
        font.pixelSize: MyThemApp.screenTitle
        font.bold: true
    }

    TextField {
        id: field
        objectName: "categorySearchField"
        anchors.right: toggle.left
        anchors.rightMargin: MyThemApp.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        width: (bar.Window.width > 0 ? bar.Window.width : bar.width) * 0.2
        visible: bar.searchOpen
        readOnly: QueryApp.isTV
        placeholderText: qsTr("search")
        placeholderTextColor: MyThemApp.grey
        color: "white"
        font.pixelSize: MyThemApp.mediumTitle
        background: Rectangle {
            radius: MyThemApp.dp(8)
            color: MyThemApp.panelLight
            border.width: field.activeFocus ? MyThemApp.dp(2) : MyThemApp.dp(1)
            border.color: field.activeFocus ? MyThemApp.focus : Qt.rgba(1, 1, 1, 0.15)
        }
        onTextEdited: bar.searchChanged(text.toLowerCase())
        Keys.onPressed: event => {
            if (QueryApp.isTV && !event.isAutoRepeat
                    && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                sheet.ask(field.text, VirtualKeyboardType.Alphanumeric, field)
                event.accepted = true
            }
        }
        TapHandler {
            enabled: QueryApp.isTV
            onTapped: sheet.ask(field.text, VirtualKeyboardType.Alphanumeric, field)
        }
        KeyNavigation.left: back
        KeyNavigation.right: toggle
        KeyNavigation.down: bar.downTarget
    }

    IconButton {
        id: toggle
        objectName: "categorySearchToggle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: bar.searchOpen ? "qrc:/assets/images/icons/close.png" : "qrc:/assets/images/icons/search.png"
        iconSize: MyThemApp.dp(22)
        onClicked: {
            if (bar.searchOpen) {
                bar.closeSearch()
            } else {
                bar.searchOpen = true
                field.forceActiveFocus()
            }
        }
        KeyNavigation.left: bar.searchOpen ? field : back
        KeyNavigation.down: bar.downTarget
    }

    CardInputController {
        id: sheet
        onChanged: text => {
            field.text = text
            bar.searchChanged(text.toLowerCase())
        }
    }
}
