import QtQuick

// The movie page's controls.
VlcPlayerVodControls {
    episodes: false
}
