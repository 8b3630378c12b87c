#pragma once
#include <string>

#include "ui/RecyclingList.h"

namespace GameMain::Runtime {

// A recycling list driven by "<name>Ctrl" and "<name>View" that does its whole set-up in
// Init (Ctrl.Awake(list) once there, not per item), gives only cloned item objects
// View.Init and Ctrl.Start, spaces its cells by the gaps, and on RemoveAll keeps the item
// objects (deactivated) for the next build.
class CustomScroll final : public RecyclingList {
public:
    void Init(const std::string& name, const luab::LuaRef& data) override;
    void RemoveAll() override;

    static void RegisterType();

protected:
    void Rebuild() override;
    void SlotCreated(int i, eng::RectTransform& slot, bool cloned) override;
    base::Vector2 CellOffset(int i) const override;
    void ComputeStart() override;
};

}  // namespace GameMain::Runtime
