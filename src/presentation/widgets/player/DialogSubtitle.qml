import QtQuick

// The chooser of a subtitle track.
DialogTrackChoice {
    title: "Select Subtitle"
    namePrefix: "subtitle"
}
