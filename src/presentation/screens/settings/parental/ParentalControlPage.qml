import QtQuick
import Zentrova

// Locks and unlocks categories of live channels, movies and series behind the parental
// code (reached only through the code dialog).
CategoryMarksPage {
    objectName: "parentalControlPage"
    mark: "parental"
    title: qsTr("parental")
    markIcon: "qrc:/assets/images/icons/lock.png"
}
