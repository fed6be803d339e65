// Runs the Qt Quick Test files of one folder against the real App module: the screens
// import Zentrova and see the real state holders, stores and a fresh data folder.
#include "logic/blocs/caty_bloc.h"
#include "logic/cubits/catchup_cubit.h"
#include "logic/cubits/settings_cubit.h"
#include "main/app_start.h"
#include "platform/window/mouse_back_key.h"
#include "platform/window/remote_keys.h"
#include "repository/api/xmltv_reader.h"
#include "repository/db/sql_db.h"
#include "repository/locale/channels_locale.h"
#include "repository/locale/epg_replace.h"
#include "repository/locale/live_locale.h"
#include "repository/locale/movies_locale.h"
#include "repository/locale/serie_locale.h"
#include "repository/locale/store_support.h"
#include "support/settle.h"
#include "support/test_support.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QtQuickTest>

// Stored data for QML tests, as "TestData": each test case stores what it needs.
class QuickTestData : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Empties the tables and the preferences.
    Q_INVOKABLE void clearStoredData() { ::clearStoredData(); }
    // What is under way finishes (see settle.h): for checking that something had no effect.
    Q_INVOKABLE void settle() { ::settle(); }
    // Stores an account (password in the credential store) as the only active one.
    Q_INVOKABLE void saveActiveAccount(const QString &accountName, const QString &password)
    {
        ::saveActiveAccount(accountName, password);
    }
    // Stores the active account's live categories and channels (objects in their JSON
    // form) and has the category and catch-up states read them.
    Q_INVOKABLE bool saveLiveCatalogue(const QVariantList &categories, const QVariantList &channels)
    {
        QList<CategoryModel> categoryList;
        for (const QVariant &category : categories)
            categoryList.append(CategoryModel::fromJson(category.toMap()));
        QList<ChannelLive> channelList;
        for (const QVariant &channel : channels)
            channelList.append(ChannelLive::fromJson(channel.toMap()));
        if (!QCoro::waitFor(ChannelsLocale::saveChannels(categoryList, QStringLiteral("lives")))
            || !QCoro::waitFor(LiveLocale().saveLiveByCaty(channelList)))
            return false;
        QCoro::waitFor(CatchupCubit::instance()->initialCatchUp());
        CatyBloc::instance()->add(InitialCatyEvent{});
        return QTest::qWaitFor([&] { return CatyBloc::instance()->state().lives.size() == categoryList.size(); });
    }
    // Stores the active account's movie or series categories and items ("movies" or
    // "series"; objects in their JSON form) and has the category state read them.
    Q_INVOKABLE bool saveVodCatalogue(const QString &type, const QVariantList &categories, const QVariantList &items)
    {
        QList<CategoryModel> categoryList;
        for (const QVariant &category : categories)
            categoryList.append(CategoryModel::fromJson(category.toMap()));
        if (!QCoro::waitFor(ChannelsLocale::saveChannels(categoryList, type)))
            return false;
        const bool movies = type == QLatin1String("movies");
        if (movies) {
            QList<ChannelMovie> list;
            for (const QVariant &item : items)
                list.append(ChannelMovie::fromJson(item.toMap()));
            if (!QCoro::waitFor(MoviesLocale().saveAllMovies(list)))
                return false;
        } else {
            QList<ChannelSerie> list;
            for (const QVariant &item : items)
                list.append(ChannelSerie::fromJson(item.toMap()));
            if (!QCoro::waitFor(SerieLocale().saveAllSeries(list)))
                return false;
        }
        CatyBloc::instance()->add(InitialCatyEvent{});
        return QTest::qWaitFor([&] {
            const CatyState &state = CatyBloc::instance()->state();
            return (movies ? state.movies : state.series).size() == categoryList.size();
        });
    }
    // Stores an XMLTV guide text as the active account's guide, as a download would.
    Q_INVOKABLE bool saveGuide(const QString &xml)
    {
        QList<XmltvChannel> channels;
        QList<XmltvProgramme> programmes;
        XmltvReader reader(
            QStringLiteral("en"), [&channels](XmltvChannel &&channel) { channels.append(std::move(channel)); },
            [&programmes](XmltvProgramme &&programme) { programmes.append(std::move(programme)); });
        const QByteArray text = xml.toUtf8();
        reader.feed(text.constData(), std::size_t(text.size()));
        reader.finish();
        const QString account = QCoro::waitFor(activeAccountName());
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        auto work = [&](SQLite::Database &db) {
            EpgReplace replace(db, account, now);
            replace.stage(channels, programmes);
            replace.finish();
        };
        QCoro::waitFor(sqlDb().run(std::move(work)));
        return true;
    }
    // The device type of the settings state that QueryApp and the C++ controllers read.
    Q_INVOKABLE void setDeviceType(bool isTv) { SettingsCubit::instance()->updateDevice(isTv); }
};

class QuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        useFreshDataDirectory();
        connectQueryApp();
        RemoteKeys::install();
        MouseBackKey::install();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("TestData"), new QuickTestData(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(zentrova, QuickTestSetup)

#include "quick_test_main.moc"
