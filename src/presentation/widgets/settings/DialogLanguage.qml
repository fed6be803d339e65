import QtQuick
import Zentrova

// The interface language: choosing one switches every screen to it and closes the dialog.
DialogOptions {
    id: dialog
    objectName: "dialogLanguage"
    title: qsTr("language")

    Repeater {
        model: Constants.listLanguage
        delegate: CardCheckRow {
            required property string modelData
            required property int index
            objectName: "languageRow" + index
            label: modelData
            checked: AppLanguage.language === Constants.listLocales[index]
            onClicked: {
                AppLanguage.setLanguage(Constants.listLocales[index])
                dialog.close()
            }
        }
    }
}
