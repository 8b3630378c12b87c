/*
 * Reads the configuration text from the cache component, or gives nullopt while GameEntry has no
 * cache.
 */
#include "shell/GameConfigExtension.h"

#include "shell/CacheComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

std::optional<std::string> GameConfigExtension::GetGameConfig() {
    CacheComponent* cache = GameEntry::Cache();
    return cache ? cache->GameConfig : std::nullopt;
}

}  // namespace GameMain::Runtime
