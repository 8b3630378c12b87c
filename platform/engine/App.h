#pragma once
#include <string>
#include <vector>

#include "platform/engine/NetworkReachability.h"

namespace eng {

// Application facts and requests of the running engine.
class App {
public:
    static std::string DataPath();       // <content>/Assets
    static std::string StreamingPath();  // <content>/StreamingAssets
    static std::string ReadWritePath();  // the persistent root
    static std::string ContentRoot();
    static bool IsEditor();
    // True while an engine exists and has not quit.
    static bool IsPlaying();
    static std::string Version();
    static std::string SystemLanguage();
    // EngineConfig::reachability unless set since; NotReachable without an engine.
    static NetworkReachability Reachability();
    static void SetReachability(NetworkReachability reachability);
    // Recorded (nothing is opened).
    static void OpenUrl(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    // Recorded, and the engine quits (at the end of the frame when inside one).
    static void Quit();
    static int QuitCalls();
    // Engine side: forgets what was recorded and set.
    static void Reset();
};

}  // namespace eng
