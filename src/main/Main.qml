import QtQuick
import QtQuick.Window

Window {
    width: 1000
    height: 600
    minimumWidth: 1000
    minimumHeight: 600
    visible: true
    title: "Zentrova"
    color: "#101014"
}
