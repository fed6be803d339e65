target_sources(App PRIVATE
  presentation/screens/register/register_controller.h presentation/screens/register/register_controller.cpp
)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
list(APPEND APP_QML_FILES
  presentation/screens/register/RegisterUserTv.qml
  presentation/screens/register/RegisterScreen.qml
  presentation/screens/register/LoginInputTv.qml
  presentation/screens/register/LoginTypeCard.qml
)
