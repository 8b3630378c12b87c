#pragma once

namespace base {

// A stream of uniform integers; map generation takes one so that tests can script it.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // Uniform in [a, b); a >= b gives a.
    virtual int Range(int a, int b) = 0;
};

}  // namespace base
