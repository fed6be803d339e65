import QtQuick
import QtTest
import Zentrova

// The movie and series details' body with the keys alone: the "more" and "less" links of
// long fields are reached by up and down between the buttons and the title bar; in Arabic
// a field's label and value start on the same (right) side.
Item {
    id: root
    width: 1000
    height: 600

    readonly property string longText: "A long text that goes on and on. ".repeat(40)

    FocusPressable {
        id: titleBar
        width: 40
        height: 40
    }
    Component {
        id: bodyComponent
        Item {
            property alias body: body
            property bool mirrored: false
            width: root.width
            height: root.height
            LayoutMirroring.enabled: mirrored
            LayoutMirroring.childrenInherit: true
            DetailsBody {
                id: body
                anchors.fill: parent
                navUp: titleBar
                name: "A film"
                fields: [
                    { label: "Director", value: "Someone", icon: "qrc:/assets/images/icons/film.png", long: false },
                    { label: "Cast", value: root.longText, icon: "qrc:/assets/images/icons/people.png", long: true },
                    { label: "Genre", value: "Drama", icon: "qrc:/assets/images/icons/film.png", long: true }
                ]
                plot: root.longText
                loading: false
                hasDetails: true
            }
        }
    }

    TestCase {
        name: "DetailsBody"
        when: windowShown

        function links(body) {
            return body.moreLinks()
        }

        function test_moreAndLessByKeys() {
            const page = createTemporaryObject(bodyComponent, root)
            const body = page.body
            tryVerify(() => body.playButton.activeFocus)
            // The cast and the plot are cut: two links; the short genre has none.
            tryCompare(links(body), "length", 2)
            const cast = links(body)[0]
            const plot = links(body)[1]
            keyClick(Qt.Key_Up)
            verify(plot.activeFocus)
            keyClick(Qt.Key_Return)
            const plotCard = findChild(body, "plotCard")
            verify(plotCard.opened)
            verify(plot.activeFocus)
            keyClick(Qt.Key_Up)
            verify(cast.activeFocus)
            keyClick(Qt.Key_Up)
            verify(titleBar.activeFocus)
            // From the buttons again: the plot's link closes it ("less"); down goes back.
            body.playButton.forceActiveFocus()
            keyClick(Qt.Key_Up)
            verify(plot.activeFocus)
            keyClick(Qt.Key_Return)
            verify(!plotCard.opened)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Down)
            verify(plot.activeFocus)
            keyClick(Qt.Key_Down)
            verify(body.playButton.activeFocus)
            keyClick(Qt.Key_Left)
            verify(body.favouriteButton.activeFocus)
            keyClick(Qt.Key_Up)
            verify(plot.activeFocus)
        }

        // The favourite button's focus is a 20 % purple tint.
        function test_favouriteFocusTint() {
            const page = createTemporaryObject(bodyComponent, root)
            const body = page.body
            tryVerify(() => body.playButton.activeFocus)
            keyClick(Qt.Key_Left)
            verify(body.favouriteButton.activeFocus)
            const tint = findChild(body.favouriteButton, "favouriteFocus").color
            fuzzyCompare(tint.a, 0.2, 0.01)
            compare(Qt.rgba(tint.r, tint.g, tint.b, 1), Qt.color(MyThemApp.focus))
        }

        function test_labelAndValueOnOneSide_data() {
            return [{ tag: "left to right", mirrored: false }, { tag: "right to left", mirrored: true }]
        }
        function test_labelAndValueOnOneSide(data) {
            const page = createTemporaryObject(bodyComponent, root, { mirrored: data.mirrored })
            const plotCard = findChild(page.body, "plotCard")
            tryVerify(() => plotCard.visible && plotCard.width > 0)
            const label = findChild(plotCard, "infoLabel")
            const value = findChild(plotCard, "infoValue")
            const labelLeft = label.mapToItem(plotCard, 0, 0).x
            const labelRight = labelLeft + label.width
            if (data.mirrored) {
                fuzzyCompare(labelRight, plotCard.width, 1)
                compare(value.effectiveHorizontalAlignment, Text.AlignRight)
                fuzzyCompare(plotCard.moreLink.mapToItem(plotCard, plotCard.moreLink.width, 0).x, plotCard.width, 1)
            } else {
                fuzzyCompare(labelLeft, 0, 1)
                compare(value.effectiveHorizontalAlignment, Text.AlignLeft)
                fuzzyCompare(plotCard.moreLink.mapToItem(plotCard, 0, 0).x, 0, 1)
            }
        }
    }
}
