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
            // A format name reads left to right in any language (isolated, ".ts" keeps its dot first).
            label: modelData === "" ? qsTr("default") : "\u2066" + modelData + "\u2069"
            checked: SettingsCubit.state.streamFormat === modelData
            onClicked: SettingsCubit.updateStreamFormat(modelData)
        }
    }
}
