import QtQuick
import Zentrova

// One movie over the whole window; offers to resume where it was left and stores the
// position when it is left.
PlayerVodPage {
    id: root
    property var argument
    episodes: false
    controller: FullVideoMovieController {
        objectName: "movieController"
        argument: root.argument
    }
}
