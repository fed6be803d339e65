import QtQuick
import Zentrova

// The body of the parental control and hidden categories screens: three tabs (live,
// movies, series) and the selected kind's categories, numbered, each with its mark's icon
// while marked. Pressing a row flips its mark. The arrows go from the tabs to the list and
// back (mirrored right to left) and up to the title bar.
FocusScope {
    id: view
    required property CategoryMarks marks
    // The icon of a marked row of the selected kind.
    property url markIcon
    property Item navUp: null
    readonly property alias tabList: tabs
    readonly property alias categoryList: categories

    TvListView {
        id: tabs
        objectName: "markTabs"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: (view.Window.width > 0 ? view.Window.width : view.width) * 0.15
        focus: true
        navUp: view.navUp
        navAfter: categories
        model: [qsTr("lives"), qsTr("movies"), qsTr("series")]
        delegate: CardLiveItem {
            required property int index
            required property string modelData
            objectName: "markTab" + index
            width: ListView.view.width
            title: modelData
            selected: view.marks.kind === index
            onClicked: view.marks.kind = index
            onActiveFocusChanged: if (activeFocus) tabs.takeCurrent(index)
        }
    }

    TvListView {
        id: categories
        objectName: "markCategories"
        anchors.left: tabs.right
        anchors.leftMargin: MyThemApp.dp(15)
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        navUp: view.navUp
        navBefore: tabs
        model: view.marks
        delegate: CardLiveItem {
            required property int index
            required property string name
            required property int number
            required property bool marked
            objectName: "markRow" + index
            width: ListView.view.width
            // In the interface language's digits, as the home screen's counts.
            title: Number(number).toLocaleString(Qt.locale(AppLanguage.language), "f", 0) + " " + name
            showLeadingIcon: marked
            icon: view.markIcon
            onClicked: view.marks.toggle(index)
            onActiveFocusChanged: if (activeFocus) categories.takeCurrent(index)
        }
    }
}
