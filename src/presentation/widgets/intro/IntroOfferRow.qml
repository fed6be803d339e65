import QtQuick
import Zentrova

// The four offer cards of the introduction in a horizontally scrolling row. At most one
// card is selected; selecting another deselects it. Left and right move the focus over the
// cards; up and down are left to the owner.
ListView {
    id: row
    required property bool bigScreen
    // Each card's width: a share of the screen width.
    required property real cardWidth
    // The selected card's index; -1 while none is selected.
    property int selectedIndex: -1

    orientation: ListView.Horizontal
    spacing: MyThemApp.dp(10)
    clip: true
    model: 4
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: true
    highlightMoveDuration: MyThemApp.animationMs
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: true
    // Four cards only: all of them exist, also those scrolled out of view.
    cacheBuffer: Math.max(0, cardWidth * 4 + spacing * 3)

    delegate: CardOfferIntro {
        required property int index
        objectName: "offerCard" + index
        width: row.cardWidth
        height: row.height
        focus: ListView.isCurrentItem
        highlighted: index === 1
        selected: index === row.selectedIndex
        bigScreen: row.bigScreen
        onClicked: {
            row.currentIndex = index
            row.selectedIndex = index
        }
    }
}
