import QtQuick
import Zentrova

// The episodes of one season over the whole window, from the chosen one, with Previous and
// Next; offers to resume the first and stores the position of each one left.
PlayerVodPage {
    id: root
    property var argument
    episodes: true
    controller: FullVideoSerieController {
        objectName: "serieController"
        argument: root.argument
    }
}
