import QtQuick
import QtQuick.Controls
import Zentrova

// What every dialog of the program shares: modal over a dimmed window, centred, shown and
// hidden without animation; Escape or the back key closes it, and so does a press outside
// unless `closesOnPressOutside` is false. Once closed, the focus goes back to
// `returnFocusTo`: the control the owner names when it opens the dialog, else the one that
// had the focus then. Popups live in the window's overlay, outside the mirrored root: the
// owner tells `rightToLeft`, which the dialog's content follows.
Dialog {
    id: frame
    property Item returnFocusTo: null
    property bool rightToLeft: false
    property bool closesOnPressOutside: true

    // Whether returnFocusTo was taken from the window rather than named by the owner (it is
    // forgotten after the close then, so that the next opening takes it again).
    property bool _focusTaken: false

    modal: true
    focus: true
    dim: true
    closePolicy: closesOnPressOutside ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.CloseOnEscape
    anchors.centerIn: parent
    padding: MyThemApp.dp(20)
    enter: null
    exit: null

    onAboutToShow: {
        _focusTaken = !returnFocusTo
        if (_focusTaken)
            returnFocusTo = parent && parent.Window ? parent.Window.activeFocusItem : null
    }
    onClosed: {
        if (returnFocusTo)
            returnFocusTo.forceActiveFocus()
        if (_focusTaken)
            returnFocusTo = null
    }

    background: Rectangle {
        radius: MyThemApp.dp(14)
        color: MyThemApp.panelLight
        border.width: MyThemApp.dp(1)
        border.color: Qt.rgba(1, 1, 1, 0.08)
    }
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
    }
}
