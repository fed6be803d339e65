# The player overlays, their buttons and the track and resume dialogs.
list(APPEND APP_QML_FILES
  presentation/widgets/player/PressKeys.js
  presentation/widgets/player/PlayerIcon.qml
  presentation/widgets/player/PlayerIconButton.qml
  presentation/widgets/player/CircleButton.qml
  presentation/widgets/player/PlayerTextButton.qml
  presentation/widgets/player/AspectButton.qml
  presentation/widgets/player/VolumeGroup.qml
  presentation/widgets/player/LiveBadge.qml
  presentation/widgets/player/StreamStatus.qml
  presentation/widgets/player/CardControlOptions.qml
  presentation/widgets/player/DialogTrackChoice.qml
  presentation/widgets/player/DialogSubtitle.qml
  presentation/widgets/player/DialogAudio.qml
  presentation/widgets/player/DialogWatching.qml
  presentation/widgets/player/LiveChannelPanel.qml
  presentation/widgets/player/PlayerOverlayFrame.qml
  presentation/widgets/player/VlcPlayerLiveControls.qml
  presentation/widgets/player/MainLiveControls.qml
  presentation/widgets/player/VlcPlayerVodControls.qml
  presentation/widgets/player/VlcPlayerMovieControls.qml
  presentation/widgets/player/VlcPlayerSerieControls.qml
)
