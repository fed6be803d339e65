/*
 * Builds one player page from the compiled-in QML resources inside its own QQuickWindow and drives
 * it as a user would: keys and clicks are sent to the window. Items are found by object name,
 * first under the page and then under the window's content item. Every method dereferences page,
 * so each one relies on the constructor having completed; a page that fails to load ends the run
 * with qFatal. waitFrame is a free helper that waits for a player's firstFrame.
 */
#include "support/page_stage.h"

#include "main/app_start.h"
#include "support/test_support.h"

#include <QDir>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A page file name is appended to this resource prefix to form its URL.
const QString kPages = QStringLiteral("qrc:/qt/qml/Zentrova/presentation/screens/player/");

} // namespace

PageStage::PageStage(const QString &file, const QVariant &argument, QSize size)
{
    connectQueryApp();
    // The resource import path lets the page's module imports resolve from the compiled-in
    // resources.
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_window.resize(size);
    QQmlComponent component(&m_engine, QUrl(kPages + file));
    // A load error ends the run with the component's error text.
    if (!component.isReady())
        qFatal("%s", qPrintable(component.errorString()));
    // "argument" is passed as an initial property, so it is already set when the page completes.
    QObject *object = component.createWithInitialProperties({{QStringLiteral("argument"), argument}});
    if (!object)
        qFatal("%s", qPrintable(component.errorString()));
    page = qobject_cast<QQuickItem *>(object);
    page->setParentItem(m_window.contentItem());
    page->setSize(size);
    // The page follows every window resize. Using page as the context object drops these
    // connections once the page is deleted.
    QObject::connect(&m_window, &QQuickWindow::widthChanged, page, [this] { page->setWidth(m_window.width()); });
    QObject::connect(&m_window, &QQuickWindow::heightChanged, page, [this] { page->setHeight(m_window.height()); });
    page->forceActiveFocus();
    // The page's "player" property must hold an MpvPlayer; otherwise player stays null.
    player = page->property("player").value<MpvPlayer *>();
}

PageStage::~PageStage()
{
    // The page is deleted in the body, before the members: m_window and then m_engine are
    // destroyed afterwards, in reverse order of declaration.
    delete page;
}

bool PageStage::show()
{
    m_window.show();
    m_window.requestActivate();
    // Returns true only once the window is both exposed and active, so key events reach the
    // focused item.
    return QTest::qWaitForWindowExposed(&m_window) && QTest::qWaitForWindowActive(&m_window);
}

QQuickItem *PageStage::item(const QString &name)
{
    QQuickItem *found = findItem(page, name);
    // Popup contents live in the window's overlay layer.
    return found ? found : findItem(m_window.contentItem(), name);
}

bool PageStage::dialogOpen(const QString &name)
{
    // findChild searches all QObject descendants of the page, not only direct children.
    QObject *dialog = page->findChild<QObject *>(name);
    return dialog && dialog->property("opened").toBool();
}

PlayerOverlayController *PageStage::overlay(const QString &name)
{
    return item(name)->property("controller").value<PlayerOverlayController *>();
}

void PageStage::key(int key)
{
    QTest::keyClick(&m_window, Qt::Key(key));
}

void PageStage::silentKey(int key)
{
    QTest::sendKeyEvent(QTest::Click, &m_window, Qt::Key(key), QString(), Qt::NoModifier);
}

void PageStage::click(const QString &name)
{
    QQuickItem *target = item(name);
    QVERIFY2(target, qPrintable(name));
    // Clicks the item's centre, mapped into window coordinates; a missing item fails the calling
    // test and names the item.
    QTest::mouseClick(&m_window, Qt::LeftButton, {},
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
}

void PageStage::screenshot(const QString &name)
{
    // A fixed 400 ms wait runs the event loop before the window is grabbed.
    QTest::qWait(400);
    // The directory comes from the environment variable, or the system temp path if it is unset,
    // and is created if missing.
    const QString dir = qEnvironmentVariable("ZENTROVA_TEST_TMP", QDir::tempPath());
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QStringLiteral("player-%1.png").arg(name));
    QVERIFY(m_window.grabWindow().save(file));
    qInfo() << "screenshot:" << file;
}

// The spy exists only from this call on, so only a firstFrame emitted afterwards counts; the
// answer is false after kPlayTimeout (20 s).
bool waitFrame(MpvPlayer *player)
{
    QSignalSpy frame(player, &MpvPlayer::firstFrame);
    return frame.wait(kPlayTimeout);
}
