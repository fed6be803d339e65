import QtQuick
import Zentrova

// Shown while the whole catalogue downloads again (it starts one when none is running): the
// title, a word on what happens, each kind with its progress, and a wave of dots. Five
// seconds after a download that stored every list the home screen replaces every screen.
// When lists failed the page says which and why, and that what was stored before is kept;
// the focus goes to a button that leads home.
FocusScope {
    id: page
    objectName: "downloadPage"
    property var argument

    readonly property alias controller: controller

    DownloadPageController {
        id: controller
    }

    Rectangle {
        anchors.fill: parent
        color: MyThemApp.background
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - MyThemApp.dp(40)
        spacing: MyThemApp.dp(20)

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("down_1")
            color: "white"
            font.pixelSize: MyThemApp.displaySmall
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("down_2")
            color: MyThemApp.textDim
            font.pixelSize: MyThemApp.dp(14)
            wrapMode: Text.WordWrap
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: MyThemApp.dp(30)
            Repeater {
                model: [
                    { label: qsTr("Live TV"), step: controller.lives },
                    { label: qsTr("Movies"), step: controller.movies },
                    { label: qsTr("Series"), step: controller.series }
                ]
                Column {
                    id: kind
                    required property var modelData
                    required property int index
                    objectName: "downloadKind" + index
                    readonly property int step: modelData.step
                    spacing: MyThemApp.dp(8)
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: kind.modelData.label
                        color: kind.step === DownloadPageController.Waiting ? MyThemApp.grey : "white"
                        font.pixelSize: MyThemApp.dp(15)
                        font.bold: kind.step !== DownloadPageController.Waiting
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: MyThemApp.dp(40)
                        height: MyThemApp.dp(22)
                        LoadingDots {
                            anchors.centerIn: parent
                            size: MyThemApp.dp(36)
                            visible: kind.step === DownloadPageController.Downloading
                        }
                        TintedIcon {
                            objectName: "kindStored"
                            anchors.centerIn: parent
                            width: MyThemApp.dp(20)
                            height: MyThemApp.dp(20)
                            visible: kind.step === DownloadPageController.Stored
                            source: "qrc:/assets/images/icons/check-circle.png"
                            color: "#4CAF50"
                        }
                        TintedIcon {
                            objectName: "kindFailed"
                            anchors.centerIn: parent
                            width: MyThemApp.dp(20)
                            height: MyThemApp.dp(20)
                            visible: kind.step === DownloadPageController.Failed
                            source: "qrc:/assets/images/icons/close.png"
                            color: MyThemApp.red
                        }
                    }
                }
            }
        }
        Column {
            id: failure
            objectName: "downloadFailure"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, MyThemApp.dp(560))
            spacing: MyThemApp.dp(10)
            visible: controller.done && controller.failureMessage !== ""
            onVisibleChanged: {
                if (visible)
                    continueButton.forceActiveFocus()
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("down_failed")
                color: MyThemApp.red
                font.pixelSize: MyThemApp.dp(16)
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "downloadFailureMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: controller.failureMessage
                color: "white"
                font.pixelSize: MyThemApp.dp(14)
                wrapMode: Text.WordWrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("down_kept")
                color: MyThemApp.textDim
                font.pixelSize: MyThemApp.dp(14)
                wrapMode: Text.WordWrap
            }
            CardTallButton {
                id: continueButton
                objectName: "downloadContinueButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: MyThemApp.dp(220)
                label: qsTr("continue").toUpperCase()
                onClicked: controller.goHome()
            }
        }
    }

    LoadingDots {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: MyThemApp.dp(20)
        size: MyThemApp.dp(54)
        color: Qt.rgba(1, 1, 1, 0.7)
        visible: !controller.done
    }

    // The first frame is up: the download starts.
    // Qt 6.4 sees Qt.callLater as a QJSValue: silenced for qmllint.
    Component.onCompleted: Qt.callLater(controller.start) // qmllint disable type
}
