#pragma once
#include <memory>
#include <string>

#include "platform/engine/assets/Asset.h"
#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// A script's load has put a sprite on an image inside a form (or made an instance for a
// form): the form's name without "(Clone)", the asset's full path and the asset.
class SpriteLoadedEventArgs final : public fw::EventArgs<SpriteLoadedEventArgs, "GameMain.Runtime.SpriteLoadedEventArgs"> {
public:
    std::string formName;
    std::string fullName;
    std::shared_ptr<eng::Asset> asset;
};

}  // namespace GameMain::Runtime
