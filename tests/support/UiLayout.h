#pragma once
#include <string>

#include "platform/base/Rect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRaycaster.h"

namespace testsupport {

// Lays out UI objects in screen pixels on a 1280x720 screen (root canvases: world units
// are pixels).
struct UiLayout {
    // A root canvas (or a nested one under parent) with a raycaster unless told otherwise.
    static eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true,
                                       eng::GameObject* parent = nullptr, bool overrideSorting = false) {
        eng::GameObject* go = eng::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
        go->AddComponent<eng::RectTransform>();
        auto* canvas = go->AddComponent<eng::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        canvas->SetOverrideSorting(overrideSorting);
        if (parent) Place(*go, {0, 0, 1280, 720});
        if (raycaster) go->AddComponent<eng::UiRaycaster>();
        return go;
    }
    // An object with an Image covering rect (screen pixels when the parent covers the
    // screen; otherwise relative to the parent's bottom-left corner).
    static eng::GameObject* MakeBox(const std::string& name, eng::GameObject* parent, base::Rect rect) {
        eng::GameObject* go = eng::GameObject::Create(name, parent->GetTransform());
        go->AddComponent<eng::Image>();
        Place(*go, rect);
        return go;
    }
    static eng::RectTransform* Rect(eng::GameObject& go) { return dynamic_cast<eng::RectTransform*>(go.GetTransform()); }
    static void Place(eng::GameObject& go, base::Rect rect) {
        eng::RectTransform* rt = Rect(go);
        if (!rt) rt = go.AddComponent<eng::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(rect.Size());
        rt->SetAnchoredPosition(rect.Position());
    }
};

}  // namespace testsupport
