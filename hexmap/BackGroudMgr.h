#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "hexmap/IBackGroudCtl.h"
#include "platform/base/OrderedMap.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// Scrolls the scenery layers found on its object and its active children: while isMove is
// set, every frame each layer moves on by Speed x frame time x Speedfactor x speedScale.
// The scripts start and stop it, scale it, and save and restore the layers' distances.
class BackGroudMgr final : public eng::ScriptComponent {
public:
    using CtlMap = base::OrderedMap<int32_t, eng::Ref<IBackGroudCtl>>;
    // Layer indices run from 0 to this; a layer outside is left out (logged).
    static constexpr int32_t kMaxIndex = 1023;

    // The layers found when the component woke, in scene order.
    std::vector<eng::Ref<IBackGroudCtl>> ctls;
    float Speedfactor = 0.1f;
    float speedScale = 1;
    bool isMove = false;
    // The layers by index, in the order found (a second layer of an index is left out);
    // none before the component wakes.
    std::shared_ptr<CtlMap> BackGroudCtlsDict;

    // Element k becomes the distance of the layer with index k; elements without a layer
    // are ignored.
    void SetDistances(const std::vector<float>& distances);
    // Element k is the distance of the layer with index k, up to the highest index; 0 where
    // no layer has the index.
    std::vector<float> GetDistances() const;
    void SetMove(bool move) { isMove = move; }
    // One frame's scroll over `seconds` of game time, while isMove is set (Update runs it).
    void Scroll(float seconds);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace GameMain::Runtime
