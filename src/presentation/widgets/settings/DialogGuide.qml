import QtQuick
import QtQuick.Controls
import Zentrova

// The programme guide: how many channels have one, the time offset of every channel (for
// guides that publish a wrong zone), the address the account's guide comes from (empty:
// its panel's) and a refresh of the guide alone.
DialogOptions {
    id: dialog
    objectName: "dialogGuide"
    title: qsTr("guide")

    readonly property var download: DownloadCubit.state
    readonly property alias settings: settings

    function digits(text) {
        const locale = Qt.locale(AppLanguage.language)
        return String(text).replace(/[0-9]/g, d => Number(d).toLocaleString(locale, "f", 0))
    }

    GuideSettings {
        id: settings
    }

    Text {
        objectName: "guideCoverage"
        width: parent.width
        wrapMode: Text.WordWrap
        color: MyThemApp.textDim
        font.pixelSize: MyThemApp.mediumTitle
        text: dialog.download.guideLoading ? qsTr("guide_loading")
                                           : qsTr("guide_coverage").arg(dialog.digits(settings.guideChannels))
                                                                   .arg(dialog.digits(settings.liveChannels))
    }
    Text {
        width: parent.width
        color: "white"
        font.pixelSize: MyThemApp.mediumTitle
        text: qsTr("guide_offset")
    }
    Row {
        spacing: MyThemApp.dp(8)
        TextButton {
            objectName: "guideOffsetEarlier"
            text: "−"
            onClicked: settings.stepOffset(-1)
        }
        Text {
            objectName: "guideOffsetValue"
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(60)
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.pixelSize: MyThemApp.mediumTitle
            font.bold: true
            // A signed time reads left to right in every language.
            text: "\u2066" + dialog.digits(settings.offsetText) + "\u2069"
        }
        TextButton {
            objectName: "guideOffsetLater"
            text: "+"
            onClicked: settings.stepOffset(1)
        }
    }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: MyThemApp.mediumTitle
        text: qsTr("guide_address")
    }
    TextField {
        id: addressField
        objectName: "guideAddress"
        property bool refused: false
        width: parent.width
        text: settings.address
        color: "white"
        font.pixelSize: MyThemApp.mediumTitle
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        // Addresses read left to right, also in Arabic.
        horizontalAlignment: TextInput.AlignLeft
        LayoutMirroring.enabled: false
        background: Rectangle {
            radius: MyThemApp.dp(6)
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: MyThemApp.dp(1)
            border.color: addressField.activeFocus ? MyThemApp.focus : Qt.rgba(1, 1, 1, 0.15)
        }
        onTextEdited: refused = false
        onAccepted: refused = !settings.setAddress(text)
    }
    Text {
        objectName: "guideAddressRefused"
        width: parent.width
        visible: addressField.refused
        wrapMode: Text.WordWrap
        color: MyThemApp.red
        font.pixelSize: MyThemApp.mediumTitle
        text: qsTr("guide_address_invalid")
    }
    TextButton {
        objectName: "guideSaveAddress"
        text: qsTr("guide_save_address")
        onClicked: addressField.refused = !settings.setAddress(addressField.text)
    }
    TextButton {
        objectName: "guideRefresh"
        text: qsTr("guide_refresh")
        enabled: !dialog.download.anyLoading
        onClicked: {
            if (!addressField.refused && addressField.text !== settings.address)
                addressField.refused = !settings.setAddress(addressField.text)
            if (!addressField.refused)
                settings.refresh()
        }
    }
}
