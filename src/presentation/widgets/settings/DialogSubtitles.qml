import QtQuick
import Zentrova

// The subtitles' colour (five swatches) and size (minus and plus, one step each, no bound).
DialogOptions {
    id: dialog
    objectName: "dialogSubtitles"
    title: qsTr("subtitle")
    property SettingsController controller

    Row {
        id: swatches
        spacing: MyThemApp.dp(8)
        readonly property real side: (parent.width - spacing * 4) / 5
        Repeater {
            model: dialog.controller ? dialog.controller.subtitleColors : []
            delegate: CardSubColorItem {
                required property color modelData
                required property int index
                objectName: "subColor" + index
                width: swatches.side
                height: swatches.side
                swatchColor: modelData
                checked: Qt.colorEqual(SettingsCubit.state.subtitleColor, modelData)
                onClicked: dialog.controller.setSubtitleColor(modelData)
            }
        }
    }
    Item {
        width: 1
        height: MyThemApp.dp(26)
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: MyThemApp.dp(16)
        IconButton {
            objectName: "subtitleSmaller"
            icon: "qrc:/assets/images/icons/minus.png"
            onClicked: dialog.controller.changeSubtitleSize(-1)
        }
        Text {
            objectName: "subtitleSize"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("size") + ": " + SettingsCubit.state.subtitleSize
            color: "white"
            font.pixelSize: MyThemApp.mediumTitle
        }
        IconButton {
            objectName: "subtitleLarger"
            icon: "qrc:/assets/images/icons/plus.png"
            onClicked: dialog.controller.changeSubtitleSize(1)
        }
    }
}
