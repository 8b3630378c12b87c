#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Raised only by the few operations that must fail loudly (docs/architecture.md, Errors).
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace eng
