import QtQuick
import Zentrova

// The interface language: choosing one switches every screen to it and closes the dialog.
// Each name comes with its flag, drawn from a picture we ship: the flag characters of the
// names need an emoji font that a machine may lack (they drew as empty boxes).
DialogOptions {
    id: dialog
    objectName: "dialogLanguage"
    title: qsTr("language")
    // The flag of each language of Constants.listLocales, in its order.
    readonly property var flags: ["us", "fr", "tr", "es", "ae"]

    Repeater {
        model: Constants.listLanguage
        delegate: CardCheckRow {
            required property string modelData
            required property int index
            objectName: "languageRow" + index
            // The name without its flag characters (a pair of regional indicators).
            label: modelData.replace(/\uD83C[\uDDE6-\uDDFF]/g, "").trim()
            picture: "qrc:/assets/images/flag-" + dialog.flags[index] + ".png"
            checked: AppLanguage.language === Constants.listLocales[index]
            onClicked: {
                AppLanguage.setLanguage(Constants.listLocales[index])
                dialog.close()
            }
        }
    }
}
