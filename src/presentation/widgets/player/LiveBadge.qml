import QtQuick

// A red dot and "LIVE".
Row {
    spacing: 5
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: "#E20606"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "LIVE"
        color: "white"
        font.bold: true
        font.pixelSize: 14
    }
    Item {
        width: 10
        height: 1
    }
}
