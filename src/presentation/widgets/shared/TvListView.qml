import QtQuick
import QtQuick.Controls
import Zentrova

// A vertical list for remotes and keyboards: Up and Down move the current row, which keeps
// the focus and stays in view; at an edge the key hands the focus on to the neighbour named
// for that side. Left and Right leave the list: towards `navBefore` against the reading
// direction and `navAfter` along it, so a right-to-left layout mirrors them. Delegates show
// their own focus and press themselves with Enter or the remote's OK (FocusPressable); one
// that gains the focus by a click becomes current with `view.takeCurrent(index)`.
ListView {
    id: view
    // The items the focus moves to past each edge; none keeps it here.
    property Item navBefore: null
    property Item navAfter: null
    property Item navUp: null
    property Item navDown: null

    activeFocusOnTab: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    highlightMoveDuration: 0
    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AlwaysOn
    }

    function takeCurrent(index) {
        if (currentIndex !== index)
            currentIndex = index
    }
    function handOn(target) {
        if (!target || !target.visible || !target.enabled)
            return false
        target.forceActiveFocus(Qt.TabFocusReason)
        return true
    }

    // The current row holds the focus inside the list (a FocusScope), so the list's active
    // focus is always the current row's.
    onCurrentItemChanged: if (currentItem) currentItem.focus = true
    // The view has no highlight item to follow (the rows draw their own focus): the current
    // row is brought into view at once.
    onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

    Keys.onPressed: event => {
        const mirrored = view.effectiveLayoutDirection === Qt.RightToLeft
        switch (event.key) {
        case Qt.Key_Up:
            event.accepted = view.currentIndex <= 0 && view.handOn(view.navUp)
            break
        case Qt.Key_Down:
            event.accepted = view.currentIndex >= view.count - 1 && view.handOn(view.navDown)
            break
        case Qt.Key_Left:
            event.accepted = view.handOn(mirrored ? view.navAfter : view.navBefore)
            break
        case Qt.Key_Right:
            event.accepted = view.handOn(mirrored ? view.navBefore : view.navAfter)
            break
        default:
            break
        }
    }
}
