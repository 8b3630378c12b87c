#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A script failure with the script's traceback; the dispatcher prints both.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& message, std::string traceback)
        : std::runtime_error(message), m_Traceback(std::move(traceback)) {}
    const std::string& Traceback() const { return m_Traceback; }

private:
    std::string m_Traceback;
};

}  // namespace eng
