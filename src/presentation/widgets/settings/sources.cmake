# The settings screens' title bars, entries and option dialogs.
list(APPEND APP_QML_FILES
  presentation/widgets/settings/AppBarSettings.qml
  presentation/widgets/settings/CardSettingsItem.qml
  presentation/widgets/settings/TextButton.qml
  presentation/widgets/settings/CardCheckRow.qml
  presentation/widgets/settings/DialogOptions.qml
  presentation/widgets/settings/DialogActions.qml
  presentation/widgets/settings/DialogStreamFormat.qml
  presentation/widgets/settings/DialogLanguage.qml
  presentation/widgets/settings/DialogTimeShifting.qml
  presentation/widgets/settings/CardSubColorItem.qml
  presentation/widgets/settings/DialogSubtitles.qml
  presentation/widgets/settings/DialogInterfaceScale.qml
  presentation/widgets/settings/DialogGuide.qml
  presentation/widgets/settings/AppBarParental.qml
  presentation/widgets/settings/CategoryMarksView.qml
  presentation/widgets/settings/CategoryMarksPage.qml
)
