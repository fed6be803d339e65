import QtQuick
import Zentrova

// Over the picture: "Reconnecting…" while the player loads a stream that broke off again,
// and why the stream does not play once it gave up or the panel refused it. It sits below the
// middle of the picture, where the controls' centre buttons never cover it.
Rectangle {
    id: root
    required property MpvPlayer player
    readonly property string message: root.player.failure !== ""
                                      ? qsTr(root.player.failure)
                                      : (root.player.reconnecting ? qsTr("stream_reconnecting") : "")

    objectName: "streamStatus"
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    anchors.verticalCenterOffset: parent ? parent.height * 0.22 : 0
    visible: root.message !== ""
    width: Math.min(parent ? parent.width * 0.8 : label.implicitWidth, label.implicitWidth + MyThemApp.dp(40))
    height: label.implicitHeight + MyThemApp.dp(24)
    radius: MyThemApp.dp(8)
    color: "#B3000000"

    Text {
        id: label
        objectName: "streamStatusText"
        anchors.centerIn: parent
        width: parent.width - MyThemApp.dp(40)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.message
        color: "white"
        font.pixelSize: MyThemApp.dp(18)
    }
}
