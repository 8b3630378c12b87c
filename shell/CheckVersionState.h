#pragma once

namespace GameMain::Runtime {

// The situations of the update screen.
enum class CheckVersionState {
    START = 0,
    GET_VERSION_DATA = 1,
    UPDATE_RES_START = 2,
    UPDATE_APK_START = 3,
    UPDATE_VIDEO_START = 4,
    FORCE_UPDATE = 5,
    RES_SERVER_ERROR = 6,
    GAME_SERVER_ERROR = 7,
    LOCAL_NET_ERROR = 8,
    DONE = 9,
};

}  // namespace GameMain::Runtime
