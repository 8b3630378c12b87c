/*
 * Publishes the interface helpers to Lua: the self-sizing text, static functions for transforms,
 * dropdowns and video, and the guide mask. Most entries go straight to native members. Lambdas do
 * the work where a Lua table has to be taken apart, and the native classes then receive plain
 * strings and vectors.
 */
#include "scripting/bind/ToolkitBindings.h"

#include <lua.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/SizeFitter.h"
#include "platform/engine/ui/Text.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/Registrar.h"
#include "platform/video/VideoPlayer.h"
#include "ui/AutoSuitText.h"
#include "ui/GuideOutMask.h"
#include "ui/TransformUtility.h"
#include "ui/UIFunctionUtillity.h"

namespace GameMain::Runtime {

using luab::Registrar;

// The layout limits are reachable in two ways, as arguments of RefreshTxtLayOut and as fields of
// the component.
void BindAutoSuitText(Registrar& r) {
    using A = AutoSuitText;
    r.BeginClass<A, eng::Text>("AutoSuitText")
        .Method("CheckVerticesDirty", &A::CheckVerticesDirty)
        .Method("RefreshTxtLayOut",
                [](A& a, int maxFont, int heightMax, int checkLast, int heightMin, int maxNumber, int minFont,
                   luab::LuaTable autoSuitStr) {
                    // A table without a string "String" keeps the placeholder.
                    std::optional<std::string> marks =
                        autoSuitStr.IsValid() ? autoSuitStr.Get<std::string>("String") : std::nullopt;
                    // The six numbers are all ints passed by position, so swapping two would still
                    // compile; keep this order in step with the native function. marks is empty
                    // when the table is missing or has no string under "String".
                    a.RefreshTxtLayOut(maxFont, heightMax, checkLast, heightMin, maxNumber, minFont, marks);
                })
        .Field("maxFontSize", &A::maxFontSize)
        .Field("heightMax", &A::heightMax)
        .Field("checkLastTxtSpace", &A::checkLastTxtSpace)
        .Field("heightMin", &A::heightMin)
        .Field("maxTxtNumber", &A::maxTxtNumber)
        .Field("minFontSize", &A::minFontSize)
        .Property("content", [](A& a) { return a.content.Get(); },
                  [](A& a, eng::SizeFitter* fitter) { a.content = eng::Ref<eng::SizeFitter>(fitter); })
        .Property("text", [](A& a) { return a.GetText(); }, [](A& a, std::string text) { a.SetText(std::move(text)); })
        .EndClass();
}

// The functions are static, so scripts call them on the class table and the constructor is not
// needed for that. SetPostion is the exact name they look up.
void BindTransformUtility(Registrar& r) {
    using T = TransformUtility;
    r.BeginClass<T>("TransformUtility")
        .Constructor<>()
        .StaticFunction("SetPostion", &T::SetPostion)
        .StaticFunction("SetPositionX", &T::SetPositionX)
        .StaticFunction("SetPositionY", &T::SetPositionY)
        .StaticFunction("SetPositionZ", &T::SetPositionZ)
        .StaticFunction("SetEuler", &T::SetEuler)
        .StaticFunction("SetEulerX", &T::SetEulerX)
        .StaticFunction("SetEulerY", &T::SetEulerY)
        .StaticFunction("SetEulerZ", &T::SetEulerZ)
        .StaticFunction("SetLocalPosition", &T::SetLocalPosition)
        .StaticFunction("SetLocalEulerAngles", &T::SetLocalEulerAngles)
        .StaticFunction("SetLocalEulerAnglesX", &T::SetLocalEulerAnglesX)
        .StaticFunction("SetLocalEulerAnglesY", &T::SetLocalEulerAnglesY)
        .StaticFunction("SetLocalEulerAnglesZ", &T::SetLocalEulerAnglesZ)
        .StaticFunction("SetScale", &T::SetScale)
        .StaticFunction("SetSizeWithCurrentAnchors", &T::SetSizeWithCurrentAnchors)
        .StaticFunction("SetContentHorizontalFit", &T::SetContentHorizontalFit)
        .StaticFunction("SetRectTransformPos", &T::SetRectTransformPos)
        .EndClass();
}

void BindUIFunctionUtillity(Registrar& r) {
    using U = UIFunctionUtillity;
    // SetDropDownOptions is the entry with real work in its lambda: it turns a Lua list of tables
    // into the vector of texts the native function takes.
    r.BeginClass<U>("UIFunctionUtillity")
        .Constructor<>()
        .StaticFunction("SetDropDownOptions",
                        [](eng::Dropdown* dropdown, luab::LuaTable elements) {
                            // Tables give an option each (empty text without a string "desc"),
                            // so positions stay as scripts count them; other elements are skipped.
                            std::vector<std::string> texts;
                            // A missing table counts as length 0, so the native function is still
                            // called, with an empty list.
                            int count = elements.IsValid() ? elements.Length() : 0;
                            // Lua lists start at 1, so the loop runs from 1 up to and including
                            // count.
                            for (int i = 1; i <= count; ++i) {
                                std::optional<luab::LuaTable> element = elements.Get<luab::LuaTable>(i);
                                // Skips entries that are not tables. For {{desc="A"}, "x", {},
                                // {desc="B"}} count is 4 and the texts become "A", "" and "B": the
                                // string is dropped, while the empty table keeps its place.
                                if (!element || !element->IsValid()) continue;
                                texts.push_back(element->Get<std::string>("desc").value_or(""));
                            }
                            // The list is handed over in one call after the loop, so the dropdown
                            // never sees it half built.
                            U::SetDropDownOptions(dropdown, texts);
                        })
        .StaticFunction("GetVideoPlayerTime", [](video::VideoPlayer* player) { return U::GetVideoPlayerTime(player); })
        .StaticFunction("PlayVideoPlayerWithLocal", &U::PlayVideoPlayerWithLocal)
        .StaticFunction("GetPhysics2DRaycast", &U::GetPhysics2DRaycast)
        .EndClass();
}

// The mask is registered as a kind of eng::Graphic and adds a single method of its own, SetTarget.
void BindGuideOutMask(Registrar& r) {
    r.BeginClass<GuideOutMask, eng::Graphic>("GuideOutMask").Method("SetTarget", &GuideOutMask::SetTarget).EndClass();
}

}  // namespace GameMain::Runtime
