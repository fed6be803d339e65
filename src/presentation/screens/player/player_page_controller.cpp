/*
 * Holds the state shared by the full-window player pages: an aspect index cycling through four
 * entries and a full-screen flag, with static helpers that map an index to its label and ratio.
 */
#include "player_page_controller.h"

#include "player_log.h"

QString PlayerPageController::aspectLabel(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("16:9");
    case 1:
        return QStringLiteral("4:3");
    case 2:
        return QStringLiteral("2.35:1");
    default:
        return QStringLiteral("Fit");
    }
}

double PlayerPageController::aspectRatioFor(int index, double windowWidth, double windowHeight)
{
    switch (index) {
    case 0:
        return 16.0 / 9.0;
    case 1:
        return 4.0 / 3.0;
    case 2:
        return 2.35;
    default:
        // A window without height yet has no ratio to fit; keep the picture's own.
        return windowHeight > 0 ? windowWidth / windowHeight : 0.0;
    }
}

PlayerPageController::PlayerPageController(QObject *parent)
    : QObject(parent)
{}

void PlayerPageController::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    m_player = player;
    emit playerChanged();
    // Subclasses hear of a player only when a non-null one is set.
    if (player)
        playerAttached();
}

void PlayerPageController::toggleAspectRatio(double windowWidth, double windowHeight)
{
    // Wraps from the last entry back to 0.
    m_aspectIndex = (m_aspectIndex + 1) % kAspectCount;
    emit aspectChanged();
    qCDebug(lcPlayer).noquote() << "ASPECT RATIO: " + QString::number(aspectRatio(windowWidth, windowHeight));
}

void PlayerPageController::setFullScreen(bool on)
{
    if (m_fullScreen == on)
        return;
    m_fullScreen = on;
    if (logsFullScreen())
        qCDebug(lcPlayer).noquote() << QStringLiteral("FULL SCREEN: ")
                + (on ? QStringLiteral("true") : QStringLiteral("false"));
    emit fullScreenChanged();
}

// From full screen, the first back leaves full screen and answers false; the second answers true.
bool PlayerPageController::backClosesPage()
{
    if (!m_fullScreen)
        return true;
    setFullScreen(false);
    return false;
}
