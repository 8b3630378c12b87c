#include "shell/Constant.h"

#include "platform/engine/App.h"
#include "platform/engine/Layers.h"

namespace GameMain::Runtime {

// Read from the running engine on each call rather than once: tests run several engines
// with other layer tables and folders.
int Constant::Layer::DefaultLayerId() { return eng::Layers::NameToLayer(DefaultLayerName); }
int Constant::Layer::UILayerId() { return eng::Layers::NameToLayer(UILayerName); }
int Constant::Layer::TargetableObjectLayerId() { return eng::Layers::NameToLayer(TargetableObjectLayerName); }

std::string Constant::ToLua::DataPath() { return eng::App::DataPath() + "/GameMain/Lua"; }

}  // namespace GameMain::Runtime
