import Zentrova

// The title bar of the movies screen and the movie details: "Movies" marked.
AppBarCatalogue {
    screen: "movies"
}
