/*
 * Tracks whether the panel answers and, while it does not, sends one probe at a time after a wait
 * that doubles. Callers report each outcome through heard(), answered() or unanswered().
 * unanswered() arms the single-shot timer, and probe() fetches the login address and passes its
 * reply back through heard(), which either stops the timer or arms it again with the longer wait.
 */
#include "repository/api/panel_reach.h"

#include "repository/api/http_client.h"
#include "repository/api/panel_request.h"

#include <algorithm>

PanelReach *PanelReach::instance()
{
    // Created on first use and never deleted; it has no parent.
    static PanelReach *reach = new PanelReach(nullptr);
    return reach;
}

PanelReach::PanelReach(QObject *parent)
    : QObject(parent)
{
    m_probeTimer.setSingleShot(true);
    connect(&m_probeTimer, &QTimer::timeout, this, &PanelReach::probe);
}

void PanelReach::setProbeWaits(std::chrono::milliseconds first, std::chrono::milliseconds longest)
{
    m_firstWait = first;
    m_longestWait = longest;
    m_wait = first;
}

void PanelReach::answered()
{
    m_probeTimer.stop();
    m_wait = m_firstWait;
    if (m_reachable)
        return;
    m_reachable = true;
    qCDebug(lcIptv).noquote() << "PANEL REACHABLE AGAIN";
    Q_EMIT reachableChanged();
}

void PanelReach::unanswered()
{
    // No timer starts while one is pending or a probe is in flight, which keeps probes one at a
    // time.
    if (!m_probing && !m_probeTimer.isActive())
        m_probeTimer.start(m_wait);
    if (!m_reachable)
        return;
    m_reachable = false;
    qCDebug(lcIptv).noquote() << "PANEL UNREACHABLE";
    Q_EMIT reachableChanged();
}

void PanelReach::heard(const HttpReply &reply)
{
    if (reply.status == 0)
        unanswered();
    else
        answered();
}

QCoro::Task<> PanelReach::probe()
{
    if (m_probing || m_reachable)
        co_return;
    m_probing = true;
    // Example with the defaults: the waits go 2, 4, 8, 16, 32 and then 60 seconds, and answered()
    // resets the wait to the first.
    m_wait = std::min(m_wait * 2, m_longestWait);
    HttpReply reply;
    try {
        // An empty action asks for the login address; SendNull lets an account without credentials
        // still be probed.
        const PanelRequest request = co_await panelRequest(QString(), {}, MissingCredentials::SendNull);
        reply = co_await HttpClient::get(request.address);
    } catch (const NoPanelRequest &) {
        // No account to ask for: nothing can be unreachable.
        reply.status = 200;
    }
    // Cleared before heard(), so that unanswered() can arm the timer for the next probe.
    m_probing = false;
    heard(reply);
}
