import QtQuick
import Zentrova

// The format of live addresses: one row per format, the server's own first named
// "default". A choice moves the tick and leaves the dialog open.
DialogOptions {
    id: dialog
    objectName: "dialogStreamFormat"
    title: qsTr("stream_format")

    Repeater {
        model: Constants.listStreams
        delegate: CardCheckRow {
            required property string modelData
            required property int index
            objectName: "streamFormatRow" + index
            label: modelData === "" ? qsTr("default") : modelData
            checked: SettingsCubit.state.streamFormat === modelData
            onClicked: SettingsCubit.updateStreamFormat(modelData)
        }
    }
}
