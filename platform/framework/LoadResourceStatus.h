#pragma once

namespace fw {

// Outcome of an asset load; the numbers are part of the script interface.
enum class LoadResourceStatus {
    Success = 0,
    NotExist = 1,
    NotReady = 2,
    DependencyError = 3,
    TypeError = 4,
    AssetError = 5,
};

}  // namespace fw
