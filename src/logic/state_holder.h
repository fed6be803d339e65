#pragma once

#include <QObject>

// What every state holder shares: one current state, replaced whole on each publication.
// `stateChanged` is emitted on every publication, also when the new state equals the old
// one: screens rely on seeing each of them.
template<typename State>
class StateSlot
{
public:
    const State &get() const { return m_state; }

    template<typename Holder>
    void publish(Holder *holder, State state)
    {
        m_state = std::move(state);
        Q_EMIT holder->stateChanged();
    }

private:
    State m_state;
};
