import Zentrova

// The title bar of the series screen, series details and seasons: "Series" marked.
AppBarCatalogue {
    screen: "series"
}
