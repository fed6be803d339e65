# The catch-up screen with its preview player: a real window and OpenGL (Xvfb, Mesa).
zentrova_quick_test(tst_catchup_qml qml/catchup xcb)
