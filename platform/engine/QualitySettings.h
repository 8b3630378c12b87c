#pragma once

namespace eng {

// The stored quality level (nothing is drawn, so it changes nothing else).
class QualitySettings {
public:
    static int QualityLevel();
    static void SetQualityLevel(int level);
    static void Reset();
};

}  // namespace eng
