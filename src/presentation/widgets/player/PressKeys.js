.pragma library

// Enter, Return and the remote's select key press the focused control; Qt Quick Controls
// 6.4 buttons react to Space by themselves (and to Select on some platforms, which is why
// the controls take these keys before the button sees them).
function isPress(key) {
    return key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Select
}
