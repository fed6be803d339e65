import QtQuick
import QtQuick.Controls
import Zentrova

// A grid for remotes and keyboards: the arrows move the current cell as the grid is drawn
// (mirrored right to left), the current cell keeps the focus and stays in view; at an edge
// the key hands the focus on to the neighbour named for that side: `navBefore` and
// `navAfter` against and along the reading direction, `navUp` and `navDown` above and below.
// Down from a row over a shorter last row lands on its last cell. Delegates show their own
// focus and press themselves with Enter or the remote's OK (FocusPressable); one that gains
// the focus by a click becomes current with `view.takeCurrent(index)`.
GridView {
    id: view
    property Item navBefore: null
    property Item navAfter: null
    property Item navUp: null
    property Item navDown: null
    readonly property int columns: Math.max(1, Math.floor(width / cellWidth))

    activeFocusOnTab: true
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    highlightMoveDuration: 0
    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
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
    // One step along the reading direction (+1) or against it (-1), within the row.
    function step(forward) {
        const column = currentIndex % columns
        if (forward > 0 && (column === columns - 1 || currentIndex === count - 1))
            return handOn(navAfter)
        if (forward < 0 && column === 0)
            return handOn(navBefore)
        currentIndex += forward
        return true
    }

    onCurrentItemChanged: if (currentItem) currentItem.focus = true
    // The view has no highlight item to follow (the cells draw their own focus): the current
    // cell is brought into view at once.
    onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, GridView.Contain)

    Keys.onPressed: event => {
        if (view.count === 0)
            return
        const mirrored = view.effectiveLayoutDirection === Qt.RightToLeft
        const row = Math.floor(view.currentIndex / view.columns)
        const lastRow = Math.floor((view.count - 1) / view.columns)
        switch (event.key) {
        case Qt.Key_Left:
            event.accepted = view.step(mirrored ? 1 : -1)
            break
        case Qt.Key_Right:
            event.accepted = view.step(mirrored ? -1 : 1)
            break
        case Qt.Key_Up:
            if (row > 0) {
                view.currentIndex -= view.columns
                event.accepted = true
            } else {
                event.accepted = view.handOn(view.navUp)
            }
            break
        case Qt.Key_Down:
            if (row < lastRow) {
                view.currentIndex = Math.min(view.currentIndex + view.columns, view.count - 1)
                event.accepted = true
            } else {
                event.accepted = view.handOn(view.navDown)
            }
            break
        default:
            break
        }
    }
}
