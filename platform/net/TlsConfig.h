#pragma once
#include <string>

namespace pnet {

// Trust settings of TLS connections. Peer certificates and host names are always checked;
// there is deliberately no way to turn that off.
struct TlsConfig {
    // PEM file of one more trusted CA, besides the system's (tests trust their own CA this way).
    std::string extraCaFile;

    // The configuration new clients start from. Any thread.
    static void SetDefault(TlsConfig config);
    static TlsConfig Default();
};

}  // namespace pnet
