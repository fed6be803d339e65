import QtQuick
import QtQuick.Controls
import Zentrova

// The single page stack. It carries out the router's requests and gives every new page
// the focus; Escape and the remote's back key close the top page unless it handles them.
StackView {
    id: stack
    objectName: "appNavigator"
    focus: true

    function focusTop() {
        if (currentItem)
            currentItem.forceActiveFocus()
    }

    Component.onCompleted: {
        if (AppRouter.depth === 0)
            AppRouter.go("/")
    }

    Connections {
        target: AppRouter
        function onPushRequested(page, argument) {
            stack.push(page, { argument: argument })
            stack.focusTop()
        }
        function onReplaceRequested(page, argument) {
            stack.replace(page, { argument: argument })
            stack.focusTop()
        }
        function onGoRequested(page, argument) {
            stack.clear()
            stack.push(page, { argument: argument }, StackView.Immediate)
            stack.focusTop()
        }
        function onPopRequested() {
            stack.pop()
            stack.focusTop()
        }
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape) {
            if (AppRouter.depth > 1 && (!currentItem || currentItem.canGoBack !== false)) {
                AppRouter.pop()
                event.accepted = true
            }
        }
    }
}
