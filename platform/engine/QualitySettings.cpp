/*
 * Holds one process-wide level that starts at 0, stored as given with no range check.
 */
#include "platform/engine/QualitySettings.h"

namespace eng {

namespace {
int g_Level = 0;
}  // namespace

int QualitySettings::QualityLevel() { return g_Level; }
void QualitySettings::SetQualityLevel(int level) { g_Level = level; }
void QualitySettings::Reset() { g_Level = 0; }

}  // namespace eng
