# The catalogue's pieces that every catalogue screen uses: the list model that reads a
# stored list a page at a time, the category rows and their column, the poster grid with its
# controller, and the category column over a poster grid.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/widgets/catalogue/catalogue_list_model.h presentation/widgets/catalogue/catalogue_list_model.cpp
  presentation/widgets/catalogue/category_rows.h presentation/widgets/catalogue/category_rows.cpp
  presentation/widgets/catalogue/poster_grid_controller.h presentation/widgets/catalogue/poster_grid_controller.cpp
)
list(APPEND APP_QML_FILES
  presentation/widgets/catalogue/CategoryColumn.qml
  presentation/widgets/catalogue/PosterGrid.qml
  presentation/widgets/catalogue/PosterCatalogue.qml
)
