import QtQuick

// The chooser of an audio track.
DialogTrackChoice {
    title: "Select Audio"
    namePrefix: "audio"
}
