# What the live TV and catch-up screens share: the title bars, the channel row and the
# preview panel, the now/next line, the guide card and its programmes, the guide offset.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  presentation/widgets/live/programme_rows.h presentation/widgets/live/programme_rows.cpp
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
  presentation/widgets/live/ChannelRow.qml
  presentation/widgets/live/LivePreviewPanel.qml
  presentation/widgets/live/DialogChannelOffset.qml
)
