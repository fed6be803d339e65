list(APPEND APP_QML_FILES
  presentation/widgets/users/AppBarUsers.qml
  presentation/widgets/users/CardAccountItem.qml
  presentation/widgets/users/CardAddNewUser.qml
  presentation/widgets/users/CardUserAccount.qml
  presentation/widgets/users/DialogInfoUser.qml
)
