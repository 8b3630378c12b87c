#pragma once

namespace eng {

// How the device reaches the network.
enum class NetworkReachability { NotReachable = 0, CarrierData = 1, LocalAreaNetwork = 2 };

}  // namespace eng
