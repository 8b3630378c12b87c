#pragma once

namespace fw {

// Where assets come from: the shipped content only, or the read-write folder first (where
// updates are stored) and the shipped content after it.
enum class ResourceMode {
    Unspecified = 0,
    Package = 1,
    Updatable = 2,
    UpdatableWhilePlaying = 3,
};

}  // namespace fw
