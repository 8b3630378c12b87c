/*
 * Answers device queries from the running engine's config; without an engine the model is empty
 * and the sizes are 0.
 */
#include "platform/engine/Device.h"

#include "platform/engine/Engine.h"

namespace eng {

std::string Device::Model() { return Engine::Current() ? Engine::Current()->Config().deviceModel : std::string(); }
int Device::ScreenWidth() { return Engine::Current() ? Engine::Current()->Config().screenWidth : 0; }
int Device::ScreenHeight() { return Engine::Current() ? Engine::Current()->Config().screenHeight : 0; }

}  // namespace eng
