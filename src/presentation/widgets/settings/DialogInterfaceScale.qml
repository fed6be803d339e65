import QtQuick
import Zentrova

// The size of the whole interface: automatic (it follows the window on a big screen and
// stays at its design size elsewhere) or a fixed factor. Kept across starts.
DialogOptions {
    id: dialog
    objectName: "dialogInterfaceScale"
    title: qsTr("interface_scale")

    Repeater {
        model: [0, 1, 1.25, 1.5, 2]
        delegate: CardCheckRow {
            required property real modelData
            required property int index
            objectName: "scaleRow" + index
            label: modelData === 0 ? qsTr("automatic") : Math.round(modelData * 100) + " %"
            checked: Math.abs(QueryApp.scaleSetting - modelData) < 0.001
            onClicked: QueryApp.scaleSetting = modelData
        }
    }
}
