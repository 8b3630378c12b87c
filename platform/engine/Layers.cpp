/*
 * Translates between layer names and indexes by reading the running engine's configured list on
 * each call; only its first 32 entries count, matching the 0..31 that GameObject::SetLayer
 * accepts.
 */
#include "platform/engine/Layers.h"

#include "platform/engine/Engine.h"

namespace eng {

int Layers::NameToLayer(std::string_view name) {
    Engine* engine = Engine::Current();
    if (!engine || name.empty()) return -1;
    const auto& layers = engine->Config().layers;
    for (size_t i = 0; i < layers.size() && i < 32; ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    Engine* engine = Engine::Current();
    if (!engine || layer < 0 || layer >= 32) return {};
    const auto& layers = engine->Config().layers;
    return static_cast<size_t>(layer) < layers.size() ? layers[static_cast<size_t>(layer)] : std::string();
}

}  // namespace eng
