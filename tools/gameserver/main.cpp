// gm-gameserver: the demo game server on 127.0.0.1, until interrupted or idle.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "tools/gameserver/GameServer.h"

int main(int argc, char** argv) {
    long port = 0;
    long idleSeconds = 600;
    // Options come in pairs after the program name, so an even argc means that one lacks its
    // value.
    bool usage = argc % 2 == 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        char* end = nullptr;
        const long value = std::strtol(argv[i + 1], &end, 10);
        // Refuses an empty value and trailing characters, as in "80x".
        const bool number = *argv[i + 1] != '\0' && *end == '\0';
        if (arg == "--port" && number && value >= 0 && value <= 65535) {
            port = value;
        } else if (arg == "--idle-seconds" && number && value > 0) {
            idleSeconds = value;
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr, "usage: gm-gameserver [--port N (0: any free port)] [--idle-seconds S (600)]\n");
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The server's thread inherits the mask, so a signal stays pending for sigtimedwait instead of
    // ending the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's thread starts

    GameMain::Tools::GameServer server(static_cast<uint16_t>(port));
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "gm-gameserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("gm-gameserver listening on %s (port %u)\n", server.Url().c_str(), server.Port());
    std::fflush(stdout);
    // Once a second: a signal stops the server, and so does an idle time with nobody connected.
    const timespec second{1, 0};
    for (;;) {
        // Returns the signal's number, or -1 after a second without one, so the call also paces
        // the loop.
        if (sigtimedwait(&signals, nullptr, &second) > 0) break;
        const auto idle = std::chrono::steady_clock::now() - server.LastActivity();
        // A connected player keeps the server up, however silent. Leaving restarts the clock: with
        // 600 seconds, a last player gone at second 100 lets the server stop at about second 700.
        if (server.Players() == 0 && idle >= std::chrono::seconds(idleSeconds)) {
            std::printf("gm-gameserver: idle for %ld s, stopping\n", idleSeconds);
            break;
        }
    }
    server.Stop();
    return 0;
}
