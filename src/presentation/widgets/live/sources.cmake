# The catalogue list components shared by the live TV, catch-up, movies and series screens.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/widgets/live/catalogue_list_model.h presentation/widgets/live/catalogue_list_model.cpp
)
