# The trailer dialog with its own player: a real window and OpenGL (Xvfb, Mesa).
zentrova_quick_test(tst_details_qml qml/details xcb)
