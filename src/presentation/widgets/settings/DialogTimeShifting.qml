import QtQuick
import Zentrova

// The clock's form: 12-hour or 24-hour, everywhere times are shown.
DialogOptions {
    id: dialog
    objectName: "dialogTimeShifting"
    title: qsTr("time_shift")

    CardCheckRow {
        objectName: "timeRow12"
        label: "12H"
        checked: SettingsCubit.state.is12H
        onClicked: SettingsCubit.updateTimeShifting(true)
    }
    CardCheckRow {
        objectName: "timeRow24"
        label: "24H"
        checked: !SettingsCubit.state.is12H
        onClicked: SettingsCubit.updateTimeShifting(false)
    }
}
