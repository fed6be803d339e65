// The programme guide card's list against the local panel: decoded texts, the programme on
// air, the clock setting, and answers that cannot be read.
#include "presentation/widgets/live/epg_guide_model.h"

#include "logic/cubits/settings_cubit.h"
#include "repository/api/iptv.h"
#include "support/panel_fixture.h"
#include "support/test_support.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class TestEpgGuideModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelFixture> m_panel;
    QString m_withGuide; // a stream id the panel has a guide for

    static QString heading(const EpgGuideModel &guide, int row)
    {
        return guide.data(guide.index(row), EpgGuideModel::HeadingRole).toString();
    }

private slots:
    void initTestCase()
    {
        useFreshDataDirectory();
        m_panel = std::make_unique<PanelFixture>();
        saveActiveAccountFor(*m_panel);
        for (const ChannelLive &live : QCoro::waitFor(IpTvApi().getLiveChannelsAll())) {
            if (live.epg_channel_id) {
                m_withGuide = live.stream_id.value_or(QString());
                break;
            }
        }
        QVERIFY(!m_withGuide.isEmpty());
    }
    void cleanupTestCase() { m_panel.reset(); }
    void cleanup()
    {
        m_panel->reset();
        SettingsCubit::instance()->updateTimeShifting(true);
    }

    void decodeText_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accented UTF-8") << QString::fromLatin1(QStringLiteral("Journal télévisé").toUtf8().toBase64())
                                        << QStringLiteral("Journal télévisé");
        QTest::newRow("Arabic") << QString::fromLatin1(QStringLiteral("الأخبار").toUtf8().toBase64())
                                << QStringLiteral("الأخبار");
        QTest::newRow("not Base64") << QStringLiteral("Evening news!") << QStringLiteral("Evening news!");
        QTest::newRow("Base64 of Latin-1") << QString::fromLatin1(QByteArray("caf\xe9").toBase64())
                                           << QString::fromLatin1(QByteArray("caf\xe9").toBase64());
        QTest::newRow("already readable") << QStringLiteral("télé") << QStringLiteral("télé");
        QTest::newRow("empty") << QString() << QString();
    }
    void decodeText()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(EpgGuideModel::decodeText(sent), shown);
    }

    // The panel lists half-hour programmes from the one on air: that one alone is marked.
    // Times follow the clock setting as it changes.
    void guideOfAChannel()
    {
        EpgGuideModel guide;
        QAbstractItemModelTester tester(&guide, QAbstractItemModelTester::FailureReportingMode::QtTest);
        guide.setStreamId(m_withGuide);
        QVERIFY(guide.loading());
        QTRY_VERIFY(guide.answered());
        QVERIFY(!guide.loading());
        QVERIFY(guide.rowCount() >= 2);
        QCOMPARE(guide.data(guide.index(0), EpgGuideModel::OnAirRole).toBool(), true);
        QCOMPARE(guide.data(guide.index(1), EpgGuideModel::OnAirRole).toBool(), false);
        static const QRegularExpression twelve(QStringLiteral("^\\d\\d:\\d\\d [AP]M - \\d\\d:\\d\\d [AP]M - \\S"));
        QVERIFY2(twelve.match(heading(guide, 0)).hasMatch(), qPrintable(heading(guide, 0)));
        // The decoded title: no Base64 left.
        QVERIFY(!heading(guide, 0).endsWith(u'='));

        QSignalSpy changed(&guide, &QAbstractItemModel::dataChanged);
        SettingsCubit::instance()->updateTimeShifting(false);
        QCOMPARE(changed.size(), 1);
        static const QRegularExpression full(QStringLiteral("^[A-Z][a-z]{2} \\d\\d, \\d{4} - \\d\\d:\\d\\d - "));
        QVERIFY2(full.match(heading(guide, 0)).hasMatch(), qPrintable(heading(guide, 0)));
    }

    // Whatever the panel answers, the card gets a list: empty when it cannot be read.
    void unreadableAnswerIsAnEmptyGuide_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << QStringLiteral("status") << 500;
        QTest::newRow("malformed") << QStringLiteral("malformed") << 0;
        QTest::newRow("empty body") << QStringLiteral("empty") << 0;
    }
    void unreadableAnswerIsAnEmptyGuide()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        m_panel->misbehave(QStringLiteral("get_short_epg"), mode, status);
        EpgGuideModel guide;
        guide.setStreamId(m_withGuide);
        QTRY_VERIFY(guide.answered());
        QCOMPARE(guide.rowCount(), 0);
    }

    // Asked again for the same channel, the card asks the panel again (spinner meanwhile).
    void refreshAsksThePanelAgain()
    {
        EpgGuideModel guide;
        guide.setStreamId(m_withGuide);
        QTRY_VERIFY(guide.answered());
        m_panel->clearRequests();
        guide.refresh();
        QVERIFY(guide.loading());
        QVERIFY(!guide.answered());
        QTRY_VERIFY(guide.answered());
        QVERIFY(guide.rowCount() >= 2);
        int asked = 0;
        for (const QJsonValue &request : m_panel->requests())
            asked += request[QStringLiteral("query")].toString().contains(QStringLiteral("action=get_short_epg"));
        QCOMPARE(asked, 1);
    }

    // When the programme on air ends, the mark moves to the next one and the view is told.
    void onAirMarkFollowsTheClock()
    {
        const QList<EpgModel> listings = QCoro::waitFor(IpTvApi().getEPGbyStreamId(m_withGuide));
        QVERIFY(listings.size() >= 2);
        const QDateTime firstEnd = QDateTime::fromSecsSinceEpoch(listings.constFirst().stop_timestamp.toLongLong());
        EpgGuideModel guide;
        guide.setStreamId(m_withGuide);
        QTRY_VERIFY(guide.answered());
        const auto onAir = [&guide](int row) {
            return guide.data(guide.index(row), EpgGuideModel::OnAirRole).toBool();
        };
        QSignalSpy changed(&guide, &QAbstractItemModel::dataChanged);
        // The clock half a second before the first programme ends.
        const qint64 offset = QDateTime::currentDateTime().msecsTo(firstEnd) - 500;
        guide.setClock([offset] { return QDateTime::currentDateTime().addMSecs(offset); });
        QVERIFY(onAir(0));
        QVERIFY(!onAir(1));
        changed.clear();
        QTRY_VERIFY(!changed.isEmpty());
        QVERIFY(changed.constLast().at(2).value<QList<int>>().contains(EpgGuideModel::OnAirRole));
        QVERIFY(!onAir(0));
        QVERIFY(onAir(1));
    }

    // Only the newest channel's guide is listed; no channel lists nothing.
    void newerChannelWins()
    {
        EpgGuideModel guide;
        guide.setStreamId(QStringLiteral("987654"));
        guide.setStreamId(m_withGuide);
        QTRY_VERIFY(guide.answered());
        QVERIFY(guide.rowCount() >= 2);
        guide.setStreamId(QString());
        QVERIFY(!guide.answered());
        QVERIFY(!guide.loading());
        QCOMPARE(guide.rowCount(), 0);
    }
};

QTEST_MAIN(TestEpgGuideModel)
#include "tst_epg_guide_model.moc"
