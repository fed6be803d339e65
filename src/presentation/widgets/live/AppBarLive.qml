import Zentrova

// The live TV screen's title bar: the catalogue bar with its "Live TV" tab marked.
AppBarCatalogue {
    screen: "live"
}
