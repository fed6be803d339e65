import QtQuick
import Zentrova

// The body of the movies and series screens under their title bar: the category column
// and the grid of posters of the chosen list, five to a row. The column holding the focus
// is drawn at full strength, the other one dimmed. A locked category asks for the parental
// code; a poster opens its details over the screen.
FocusScope {
    id: catalogue
    required property PosterGridController controller
    // The tile title of a nameless item, followed by its position from 1.
    required property string untitled
    // The record field that holds the poster's address.
    required property string posterField
    property Item navUp: null

    readonly property alias categoryList: categoryList
    readonly property alias grid: grid
    readonly property alias parentalDialog: parentalDialog

    Connections {
        target: catalogue.controller
        function onParentalCodeNeeded(categoryId) {
            parentalDialog.categoryId = categoryId
            parentalDialog.ask(categoryList)
        }
    }

    CategoryColumn {
        id: categoryList
        objectName: "categoryList"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        width: Math.min(catalogue.width * 0.28, MyThemApp.dp(300))
        opacity: catalogue.controller.categoriesFocused ? 1 : 0.5
        focus: true
        currentIndex: 1
        model: catalogue.controller.categories
        filterOpen: catalogue.controller.filterOpen
        selectedEntry: catalogue.controller.selectedEntry
        selectedCategoryId: catalogue.controller.selectedCategoryId
        navAfter: grid
        navUp: catalogue.navUp
        onChosen: row => catalogue.controller.chooseCategoryRow(row)
        onFilterEdited: text => catalogue.controller.setFilterText(text)
        onFilterCleared: catalogue.controller.closeFilter()
        onRowFocusChanged: focused => catalogue.controller.categoriesFocused = focused
    }

    PosterGrid {
        id: grid
        objectName: "posterGrid"
        anchors.left: categoryList.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: MyThemApp.dp(10)
        anchors.rightMargin: MyThemApp.dp(10)
        visible: catalogue.controller.listShown
        opacity: catalogue.controller.categoriesFocused ? 0.5 : 1
        model: catalogue.controller.items
        untitled: catalogue.untitled
        posterField: catalogue.posterField
        navBefore: categoryList
        navUp: catalogue.navUp
        onOpened: index => catalogue.controller.openItem(index)
    }

    DialogParental {
        id: parentalDialog
        property string categoryId
        rightToLeft: catalogue.LayoutMirroring.enabled
        onAnswered: accepted => {
            if (accepted)
                catalogue.controller.openCategory(categoryId)
        }
    }
}
