# The catalogue list components shared by the live TV, catch-up, movies and series screens.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/widgets/live/category_rows.h presentation/widgets/live/category_rows.cpp
  presentation/widgets/live/catalogue_list_model.h presentation/widgets/live/catalogue_list_model.cpp
  presentation/widgets/live/epg_guide_model.h presentation/widgets/live/epg_guide_model.cpp
  presentation/widgets/live/guide_notice.h presentation/widgets/live/guide_notice.cpp
  presentation/widgets/live/now_next_line.h presentation/widgets/live/now_next_line.cpp
  presentation/widgets/live/channel_guide_offset.h presentation/widgets/live/channel_guide_offset.cpp
)
list(APPEND APP_QML_FILES
  presentation/widgets/live/AppBarCatalogue.qml
  presentation/widgets/live/AppBarCatchUp.qml
  presentation/widgets/live/AppBarLive.qml
  presentation/widgets/live/CardEpg.qml
  presentation/widgets/live/CardEpgStream.qml
  presentation/widgets/live/CardLiveItem.qml
  presentation/widgets/live/CardSearchCaty.qml
  presentation/widgets/live/CategoryColumn.qml
  presentation/widgets/live/DialogChannelOffset.qml
)
