#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>

struct HttpReply;

// Whether the active account's panel can be reached. A request that gets no answer at all
// (no connection, a name that does not resolve, nothing back before the time-out) makes it
// unreachable; from then on the requests that browsing sends by the dozen (details, the
// short guide) are not sent: they fail at once and what was stored is shown. Meanwhile one
// probe at a time, the account's login address, goes out after 2, 4, 8... seconds (at most
// a minute apart) until the panel answers again. Any answer of the panel, whatever its
// status, makes it reachable. (ReachCubit shows it.)
class PanelReach : public QObject
{
    Q_OBJECT

public:
    static PanelReach *instance();

    bool reachable() const { return m_reachable; }
    // What a request of the panel got: an answer (any status), or none at all.
    void answered();
    void unanswered();
    // The same, read from the reply: one without a status got no answer.
    void heard(const HttpReply &reply);
    // The probes' first wait and their longest (tests shorten them).
    void setProbeWaits(std::chrono::milliseconds first, std::chrono::milliseconds longest);

Q_SIGNALS:
    void reachableChanged();

private:
    explicit PanelReach(QObject *parent = nullptr);
    QCoro::Task<> probe();

    bool m_reachable = true;
    bool m_probing = false;
    QTimer m_probeTimer;
    std::chrono::milliseconds m_firstWait{2000};
    std::chrono::milliseconds m_longestWait{60000};
    std::chrono::milliseconds m_wait{2000};
};
