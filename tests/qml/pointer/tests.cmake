# The shared pieces driven by the mouse: a real window (Xvfb), where hover and the pointer
# behave as on a desktop, and a real player behind the preview's controls.
zentrova_quick_test(tst_pointer_qml qml/pointer xcb)
