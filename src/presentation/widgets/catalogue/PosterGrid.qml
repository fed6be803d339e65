import QtQuick
import Zentrova

// A grid of poster tiles over a catalogue list model, five to a row, 10 units apart, each
// tile 0.7 times as wide as high. `untitled` and the position from 1 name a tile without a
// name (nothing does when it is empty); `posterField` is the record field that holds the
// poster's address. A tile
// activated emits `opened` with its index.
TvGridView {
    id: grid
    required property string untitled
    required property string posterField
    readonly property real spacing: MyThemApp.dp(10)
    signal opened(int index)

    cellWidth: Math.floor(width / 5)
    cellHeight: (cellWidth - spacing) / 0.7 + spacing
    header: Item { height: MyThemApp.dp(10) }
    footer: Item { height: MyThemApp.dp(80) }

    delegate: FocusScope {
        id: cell
        required property int index
        required property var name
        required property var stream_icon
        required property var cover
        width: grid.cellWidth
        height: grid.cellHeight

        CardChannelMovieItem {
            objectName: "posterTile" + cell.index
            width: grid.cellWidth - grid.spacing
            height: grid.cellHeight - grid.spacing
            focus: true
            title: cell.name ? String(cell.name) : (grid.untitled !== "" ? grid.untitled + " " + (cell.index + 1) : "")
            posterAddress: {
                const address = grid.posterField === "cover" ? cell.cover : cell.stream_icon
                return address ? String(address) : ""
            }
            onActiveFocusChanged: if (activeFocus) grid.takeCurrent(cell.index)
            onClicked: grid.opened(cell.index)
        }
    }
}
