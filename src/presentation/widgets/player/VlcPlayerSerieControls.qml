import QtQuick

// The episode page's controls, with Previous and Next.
VlcPlayerVodControls {
    episodes: true
}
