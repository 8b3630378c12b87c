/*
 * Static device queries that read the current engine's configuration.
 */
#pragma once
#include <string>

namespace eng {

class Device {
public:
    static std::string Model();
    static int ScreenWidth();
    static int ScreenHeight();
};

}  // namespace eng
