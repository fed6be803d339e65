#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTest>

#include <vector>

// Records every state a holder publishes, with the time it was published.
template<typename Holder, typename State = std::decay_t<decltype(std::declval<Holder>().state())>>
class StateRecorder
{
public:
    explicit StateRecorder(Holder *holder)
    {
        m_clock.start();
        QObject::connect(holder, &Holder::stateChanged, &m_context, [this, holder] {
            states.push_back(holder->state());
            times.push_back(m_clock.elapsed());
        });
    }

    // Waits until `count` states were published (or the time-out passed).
    bool waitFor(size_t count, int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return states.size() >= count; }, timeoutMs);
    }

    std::vector<State> states;
    std::vector<qint64> times;

private:
    QElapsedTimer m_clock;
    QObject m_context;
};
