/*
 * Collects the layers once on waking, then moves them through the IBackGroudCtl interface alone,
 * so each kind of layer decides its own speed and how a distance is shown. The per-frame scroll
 * and the save and restore calls all go through the map by index. Until Awake has built that map,
 * they do nothing or return an empty list.
 */
#include "hexmap/BackGroudMgr.h"

#include <algorithm>
#include <string>

#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

void BackGroudMgr::Awake() {
    ctls.clear();
    for (IBackGroudCtl* ctl : GetGameObject()->FindAllInChildren<IBackGroudCtl>()) ctls.emplace_back(ctl);
    BackGroudCtlsDict = std::make_shared<CtlMap>();
    for (const eng::Ref<IBackGroudCtl>& ctl : ctls) {
        int32_t index = ctl->Index();
        // GetDistances sizes its list by the highest index and casts indices to size_t, so this
        // bound keeps out negative positions and huge lists.
        if (index < 0 || index > kMaxIndex) {
            // Distances are kept by position in a list: such an index has none.
            fw::Log::Error(base::Format("[BackGroudMgr] >> the layer '{0}' has the index {1}, outside 0 to {2}; it is left out",
                                        ctl->GetGameObject()->Path(), index, kMaxIndex));
        } else if (!BackGroudCtlsDict->insert(index, ctl)) {
            // The first layer found keeps the index; the later one stays in ctls but does not
            // scroll.
            fw::Log::Error("IBackGroudCtl index isContainsKey  key:" + std::to_string(index));
        }
    }
}

void BackGroudMgr::Update() { Scroll(static_cast<float>(eng::Time::ToSeconds(eng::Time::GameDelta()))); }

void BackGroudMgr::Scroll(float seconds) {
    if (!isMove || !BackGroudCtlsDict) return;
    // With 0.02 seconds and the default factors the step is 0.002.
    const float step = seconds * Speedfactor * speedScale;
    for (const auto& [index, ref] : *BackGroudCtlsDict)
        if (IBackGroudCtl* ctl = ref.Get()) ctl->SetDistance(ctl->Distance() + ctl->Speed() * step);
}

void BackGroudMgr::SetDistances(const std::vector<float>& distances) {
    if (!BackGroudCtlsDict) return;
    for (size_t k = 0; k < distances.size(); ++k)
        if (const eng::Ref<IBackGroudCtl>* ref = BackGroudCtlsDict->find(static_cast<int32_t>(k)))
            if (IBackGroudCtl* ctl = ref->Get()) ctl->SetDistance(distances[k]);
}

std::vector<float> BackGroudMgr::GetDistances() const {
    std::vector<float> out;
    if (!BackGroudCtlsDict) return out;
    // Starting from -1 makes an empty map give an empty list. Indices 0 and 3 give four elements,
    // with 0 at positions 1 and 2.
    int32_t highest = -1;
    for (const auto& [index, ref] : *BackGroudCtlsDict) highest = std::max(highest, index);
    out.assign(static_cast<size_t>(highest + 1), 0.0f);
    for (const auto& [index, ref] : *BackGroudCtlsDict)
        if (IBackGroudCtl* ctl = ref.Get()) out[static_cast<size_t>(index)] = ctl->Distance();
    return out;
}

}  // namespace GameMain::Runtime
