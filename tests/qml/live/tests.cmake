# The live TV screen with its preview player: a real window and OpenGL (Xvfb, Mesa).
zentrova_quick_test(tst_live_qml qml/live xcb)
