zentrova_quick_test(tst_shell_qml qml/shell)
