#pragma once
#include <cstdint>
#include <string>

namespace eng {

// An asynchronous scene load (Scenes::LoadAsync): done on a later frame, with the scene's
// handle, or 0 and an error.
class SceneLoad {
public:
    SceneLoad(std::string path, int64_t startFrame, int64_t dueFrame)
        : m_Path(std::move(path)), m_Start(startFrame), m_Due(dueFrame) {}

    const std::string& Path() const { return m_Path; }
    bool IsDone() const { return m_Done; }
    // Grows with the frames waited, up to 0.9; 1 once done.
    float Progress() const;
    int Handle() const { return m_Handle; }
    const std::string& Error() const { return m_Error; }

    // Engine side.
    void Complete(int handle, std::string error);

private:
    std::string m_Path;
    int64_t m_Start;
    int64_t m_Due;
    bool m_Done = false;
    int m_Handle = 0;
    std::string m_Error;
};

}  // namespace eng
