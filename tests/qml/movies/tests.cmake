# The movies and series screens with the keys alone (no video: offscreen).
zentrova_quick_test(tst_movies_qml qml/movies)
