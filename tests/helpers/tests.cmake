zentrova_test(tst_date_format helpers/tst_date_format.cpp)
zentrova_test(tst_routes helpers/tst_routes.cpp)
zentrova_test(tst_query_app helpers/tst_query_app.cpp)
