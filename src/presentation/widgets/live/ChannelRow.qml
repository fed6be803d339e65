import QtQuick
import Zentrova

// A live channel in a channel column (live TV and catch-up): logo, name and the programme
// on now with its progress. Taking the focus makes it the list's current row; OK or a click
// chooses it; the menu key or a long press asks for its guide offset. The delegate of a
// TvListView over the stored channels.
FocusScope {
    id: row
    required property int index
    required property var name
    required property var stream_id
    required property var stream_icon
    required property var epg_channel_id
    // The list the row belongs to.
    required property TvListView list
    property bool selected: false
    // The name shown when the channel has none.
    property string fallbackName: ""
    property bool divided: false

    signal chosen(int index)
    // Its guide offset is asked for, the dialog returning the focus to `from`.
    signal offsetAsked(string epgChannelId, string name, Item from)

    objectName: "channelRow" + index
    width: ListView.view.width - MyThemApp.dp(8)
    height: channelItem.height + (divided ? divider.height : 0)
    onActiveFocusChanged: if (activeFocus) list.takeCurrent(index)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu) {
            event.accepted = true
            row.askOffset()
        }
    }
    function askOffset() {
        offsetAsked(nowNext.epgChannelId, nowNext.name, channelItem)
    }

    NowNextLine {
        id: nowNext
        epgChannelId: row.epg_channel_id ? String(row.epg_channel_id) : ""
        name: row.name ? String(row.name) : ""
    }
    CardLiveItem {
        id: channelItem
        guideTitle: nowNext.title
        guideProgress: nowNext.progress
        width: parent.width
        focus: true
        title: row.name ? String(row.name) : row.fallbackName
        selected: row.selected
        showLeadingIcon: true
        iconAddress: row.stream_icon ? String(row.stream_icon) : ""
        onClicked: row.chosen(row.index)
        holdable: true
        onPressedAndHeld: row.askOffset()
    }
    Rectangle {
        id: divider
        visible: row.divided
        anchors.bottom: parent.bottom
        width: parent.width
        height: MyThemApp.dp(1)
        color: MyThemApp.panelLight
    }
}
