import QtQuick
import Zentrova

// The screen of one category mark (the parental lock, the hidden flag): the title bar with
// its search, the kind tabs and the categories.
FocusScope {
    id: page
    property var argument
    required property string mark
    required property string title
    required property url markIcon
    readonly property alias marks: marks
    readonly property alias appBar: appBar
    readonly property alias body: body

    CategoryMarks {
        id: marks
        mark: page.mark
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }
    AppBarParental {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: MyThemApp.dp(10)
        title: page.title
        downTarget: body.tabList
        onBackClicked: AppRouter.pop()
        onSearchChanged: text => marks.query = text
    }
    CategoryMarksView {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: MyThemApp.dp(10)
        focus: true
        marks: marks
        markIcon: page.markIcon
        navUp: appBar.backButton
    }
}
