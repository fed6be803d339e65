import QtQuick
import Zentrova

// Hides and shows again categories of live channels, movies and series: the catalogue
// screens leave hidden ones out. Hidden categories stay listed here, with their icon.
CategoryMarksPage {
    objectName: "hideCategoryPage"
    mark: "hide"
    title: qsTr("hide_caty")
    // An eye marks hidden live categories, a crossed-out eye hidden movie and series ones.
    markIcon: marks.kind === 0 ? "qrc:/assets/images/icons/eye.png" : "qrc:/assets/images/icons/eye-off.png"
}
