zentrova_test(tst_sql_db db/tst_sql_db.cpp)
