import QtQuick
import Zentrova

// The category column of the live TV, movies and series screens, over a CategoryRows model:
// the fixed rows, then the categories numbered, a padlock after the locked ones. The first
// row turns into the category filter while `filterOpen`. The marked row is red: a fixed row
// while `selectedEntry` is its row number, a category while it is `selectedCategoryId`.
// Every row but the open filter tells whether it holds the focus (`rowFocusChanged`), so
// that the screen can dim the column that has not.
TvListView {
    id: column
    property bool filterOpen: false
    property int selectedEntry: -1
    property string selectedCategoryId
    signal chosen(int row)
    signal filterEdited(string text)
    signal filterCleared()
    signal rowFocusChanged(bool focused)

    header: Item { height: MyThemApp.dp(10) }
    footer: Item { height: MyThemApp.dp(10) }

    delegate: FocusScope {
        id: categoryRow
        required property int index
        required property int kind
        required property string name
        required property int number
        required property bool locked
        required property string category_id
        readonly property bool isFilter: kind === CategoryRows.SearchRow && column.filterOpen
        objectName: "categoryRow" + index
        width: ListView.view.width - MyThemApp.dp(8)
        height: (isFilter ? filter.height : item.height) + divider.height

        onActiveFocusChanged: {
            if (activeFocus)
                column.takeCurrent(index)
            if (!isFilter)
                column.rowFocusChanged(activeFocus)
        }

        CardLiveItem {
            id: item
            width: parent.width
            visible: !categoryRow.isFilter
            focus: !categoryRow.isFilter
            title: {
                switch (categoryRow.kind) {
                case CategoryRows.SearchRow:
                    return qsTr("search_1")
                case CategoryRows.AllRow:
                    return qsTr("all")
                case CategoryRows.RecentRow:
                    return qsTr("recent_view")
                case CategoryRows.RecentlyAddedRow:
                    return qsTr("Recently Added")
                case CategoryRows.FavouriteRow:
                    return qsTr("favourite")
                default:
                    // In the interface language's digits, as the home screen's counts.
                    return Number(categoryRow.number).toLocaleString(Qt.locale(AppLanguage.language), "f", 0) + " "
                            + categoryRow.name
                }
            }
            selected: {
                switch (categoryRow.kind) {
                case CategoryRows.SearchRow:
                    return false
                case CategoryRows.CategoryRow:
                    return column.selectedCategoryId === categoryRow.category_id
                default:
                    return column.selectedEntry === categoryRow.index
                }
            }
            locked: categoryRow.locked
            icon: "qrc:/assets/images/icons/lock.png"
            onClicked: column.chosen(categoryRow.index)
        }
        CardSearchCaty {
            id: filter
            objectName: "categoryFilter"
            width: parent.width
            visible: categoryRow.isFilter
            focus: categoryRow.isFilter
            onTextEdited: text => column.filterEdited(text)
            onCleared: column.filterCleared()
        }
        Rectangle {
            id: divider
            anchors.bottom: parent.bottom
            width: parent.width
            height: MyThemApp.dp(1)
            color: MyThemApp.panelLight
        }
    }
}
