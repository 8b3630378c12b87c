/*
 * Fans one startup call out to the Register functions of the framework and of the folders that own
 * component types, and keeps no state itself.
 */
#include "scripting/bind/RegisterGameTypes.h"

#include "cards/CardsComponentTypes.h"
#include "hexmap/HexmapComponentTypes.h"
#include "platform/framework/ModuleTypes.h"
#include "platform/skeleton/SkeletonComponentTypes.h"
#include "platform/video/VideoPlayer.h"
#include "scripting/ScriptingComponentTypes.h"
#include "shell/ShellComponentTypes.h"
#include "ui/UiComponentTypes.h"

namespace GameMain::Runtime {

void RegisterGameTypes() {
    fw::ModuleTypes::Register();
    // Registered through its own class because it is a single type; the other calls go to classes
    // that stand for a group.
    video::VideoPlayer::RegisterType();
    ShellComponentTypes::Register();
    ScriptingComponentTypes::Register();
    HexmapComponentTypes::Register();
    // The interface toolkit (forms, tweens, widgets).
    UiComponentTypes::Register();
    // The card hand.
    CardsComponentTypes::Register();
    // The skeletons.
    skel::SkeletonComponentTypes::Register();
}

}  // namespace GameMain::Runtime
