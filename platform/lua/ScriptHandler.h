#pragma once
#include <memory>
#include <string_view>
#include <utility>

#include "platform/base/Format.h"
#include "platform/engine/GameError.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/StateLife.h"

namespace luab {

// What a native callback slot (a std::function) holds once a script has set it: the
// script's delegate D, called only while its state is open, since a callback may outlive
// the state (an HTTP request). Callbacks run on the main thread (the owner's drain or the
// main-thread queue), so the references held here go back through the state's release queue.
template <typename D>
struct ScriptHandler {
    D script;
    std::shared_ptr<StateLife> life;

    template <typename... A>
    void operator()(A&&... args) const {
        if (life->L) script(std::forward<A>(args)...);
    }

    // The slot for a script function, a delegate, or nil (no handler); anything else raises,
    // naming `field`.
    template <typename Fn>
    static Fn From(const LuaRef& value, std::string_view field) {
        if (!value.IsValid()) return Fn();
        auto delegate = value.As<D>();
        if (!delegate) throw eng::GameError(base::Format("{0} takes a function, a delegate or nil", field));
        if (delegate->Empty()) return Fn();
        return ScriptHandler{std::move(*delegate), value.State()->Life()};
    }
    // The delegate in a slot a script set; an empty one for any other slot.
    template <typename Fn>
    static D Of(const Fn& slot) {
        const ScriptHandler* h = slot.template target<ScriptHandler>();
        return h ? h->script : D();
    }
};

}  // namespace luab
