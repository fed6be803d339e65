#include "repository/db/sql_db.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

class TestSqlDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createsTablesOnFirstUse();
};

void TestSqlDb::createsTablesOnFirstUse()
{
    QTemporaryDir dir;
    SqlDb db(dir.filePath(QStringLiteral("kelmo_db.db")));
    const auto rows = QCoro::waitFor(db.readDataQuery(QStringLiteral("users")));
    QVERIFY(rows.isEmpty());
}

QTEST_GUILESS_MAIN(TestSqlDb)
#include "tst_sql_db.moc"
