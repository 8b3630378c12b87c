#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// An event class's full name as a template argument.
template <std::size_t N>
struct EventName {
    char text[N]{};
    constexpr EventName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

// The shape every bus event shares: its id, the hash of its name, and Clear, which assigns a
// blank record of the class (the pool's bookkeeping stays, see PooledRecord). A record only
// names itself and declares its fields with their blank values:
//   class WebRequestFailureEventArgs final
//       : public EventArgs<WebRequestFailureEventArgs, "fw.WebRequestFailureEventArgs"> {
//   public:
//       int serialId = 0;
//   };
template <typename Self, EventName Name>
class EventArgs : public GameEventArgs {
public:
    static constexpr int EventId = IdOf(Name.View());
    int Id() const override { return EventId; }
    void Clear() override { static_cast<Self&>(*this) = Self(); }
};

}  // namespace fw
