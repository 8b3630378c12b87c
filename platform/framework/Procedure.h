#pragma once

namespace fw {

class Fsm;

// One state of the procedure machine. Change states from inside with fsm.ChangeState<T>().
class Procedure {
public:
    Procedure() = default;
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;
    virtual ~Procedure() = default;

    virtual void OnInit(Fsm&) {}
    virtual void OnEnter(Fsm&) {}
    virtual void OnUpdate(Fsm&, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(Fsm&, bool /*isShutdown*/) {}
    virtual void OnDestroy(Fsm&) {}
};

}  // namespace fw
