# The settings screens, their dialogs and the on-screen keyboard, with the keys alone.
zentrova_quick_test(tst_settings_qml qml/settings)
