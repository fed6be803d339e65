import QtQuick
import Zentrova

// Says that the provider cannot be reached while that lasts, over every screen: what was
// stored (the catalogue, favourites, posters and details seen before) still shows. It takes
// no focus and no pointer.
Rectangle {
    id: notice
    objectName: "reachNotice"
    visible: !ReachCubit.reachable
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: MyThemApp.dp(8)
    width: Math.min(label.implicitWidth + MyThemApp.dp(32), parent.width - MyThemApp.dp(40))
    height: label.implicitHeight + MyThemApp.dp(12)
    radius: height / 2
    color: "#CC3A2A00"
    border.color: "#F2A93B"
    border.width: MyThemApp.dp(1)

    Text {
        id: label
        objectName: "reachNoticeText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, notice.width - MyThemApp.dp(32))
        text: qsTr("provider_unreachable")
        color: "white"
        font.pixelSize: MyThemApp.dp(13)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
}
