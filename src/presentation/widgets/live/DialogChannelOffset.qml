import QtQuick
import Zentrova

// The time offset of one channel's guide, opened by the menu key or a long press on its row:
// "−" and "+" move it by half hours (-12 h to +14 h), added to the offset of every channel
// in the settings. A channel without a stored guide says so instead.
DialogOptions {
    id: dialog
    objectName: "dialogChannelOffset"
    readonly property alias offset: offset

    // Opens for the channel of a row; the focus goes back to `from`.
    function askFor(epgChannelId, name, from) {
        offset.epgChannelId = epgChannelId
        offset.name = name
        title = name
        ask(from)
    }
    function digits(text) {
        const locale = Qt.locale(AppLanguage.language)
        return String(text).replace(/[0-9]/g, d => Number(d).toLocaleString(locale, "f", 0))
    }

    ChannelGuideOffset {
        id: offset
    }

    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        color: offset.hasGuide ? "white" : MyThemApp.textDim
        font.pixelSize: MyThemApp.mediumTitle
        text: offset.hasGuide ? qsTr("guide_channel_offset") : qsTr("guide_channel_none")
    }
    Row {
        visible: offset.hasGuide
        spacing: MyThemApp.dp(8)
        // The guide is read after the dialog opened on its close button: the focus moves to
        // the offset once it shows.
        onVisibleChanged: {
            if (visible && dialog.opened && dialog.closeButton.activeFocus)
                earlier.forceActiveFocus(Qt.TabFocusReason)
        }
        TextButton {
            id: earlier
            objectName: "channelOffsetEarlier"
            text: "−"
            onClicked: offset.step(-1)
        }
        Text {
            objectName: "channelOffsetValue"
            anchors.verticalCenter: parent.verticalCenter
            width: MyThemApp.dp(60)
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.pixelSize: MyThemApp.mediumTitle
            font.bold: true
            // A signed time reads left to right in every language.
            text: "\u2066" + dialog.digits(offset.text) + "\u2069"
        }
        TextButton {
            objectName: "channelOffsetLater"
            text: "+"
            onClicked: offset.step(1)
        }
    }
}
