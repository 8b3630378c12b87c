#pragma once
#include <exception>
#include <utility>

namespace eng {

class Object;

// Where a callback runs, for the log line of a failure.
struct DispatchContext {
    DispatchContext() = default;
    DispatchContext(const Object* object_) : object(object_) {}
    DispatchContext(const Object* object_, const char* what_) : object(object_), what(what_) {}
    const Object* object = nullptr;  // component or GameObject, may be null
    const char* what = nullptr;      // names the callback when there is no object
};

// Logs "{type}: {message}\n{traceback} (at {component} on '{path}', stage {n})" at
// Exception level on the engine log.
void ReportException(const DispatchContext& context, const std::exception& e);

// Runs an engine callback; a std::exception from it is logged and false returned.
template <typename F>
bool Dispatch(const DispatchContext& context, F&& fn) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        ReportException(context, e);
        return false;
    }
}

}  // namespace eng
