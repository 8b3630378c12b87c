// gm-devserver: serves an update server folder on 127.0.0.1 until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/devserver/DevServer.h"

namespace {

// Status 2 marks a wrong command line; a bridge file that can not be read or a failed Start gives
// 1.
int Usage() {
    std::fprintf(stderr, "usage: gm-devserver --root DIR [--port N] [--bridge FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    GameMain::Tools::DevServer::Options options;
    for (int i = 1; i < argc; i += 2) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[i + 1];
        if (arg == "--root") {
            options.root = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value, &end, 10);
            // The range is checked before the cast, which would turn 65536 into 0. Trailing
            // characters, as in "80x", are refused.
            if (!end || *end != '\0' || port < 0 || port > 65535) return Usage();
            options.port = static_cast<uint16_t>(port);
        } else if (arg == "--bridge") {
            std::ifstream in(value, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // A file that did not open has left `in` failed, so this one test covers opening and
            // reading.
            if (!in) {
                std::fprintf(stderr, "gm-devserver: can not read %s\n", value);
                return 1;
            }
            options.bridgeText = text.str();
        } else {
            return Usage();
        }
    }
    if (options.root.empty()) return Usage();
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask, so neither signal can end the process by its default action; both
    // stay pending until sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

    GameMain::Tools::DevServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "gm-devserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("gm-devserver listening on %s (port %u)\n", server.Origin().c_str(), server.Port());
    // Output to a pipe is buffered, so without the flush a program waiting for this line to learn
    // the port would not see it.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&signals, &signal);
    server.Stop();
    return 0;
}
