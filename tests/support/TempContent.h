#pragma once
#include <cstdint>
#include <string>

namespace testsupport {

// A fresh folder tree for one test, removed at the end:
//   <root>/content/Assets, <root>/content/StreamingAssets, <root>/persistent.
class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::string& Root() const { return m_Root; }
    std::string ContentRoot() const { return m_Root + "/content"; }
    std::string PersistentRoot() const { return m_Root + "/persistent"; }
    // Writes text to <content>/<path> (e.g. "Assets/Boot.scene"), making folders; returns
    // the full path.
    std::string AddText(const std::string& path, const std::string& text) const;
    // A PNG file of that size (header only: the engine reads nothing else).
    std::string AddPng(const std::string& path, uint32_t width, uint32_t height) const {
        return AddText(path, PngBytes(width, height));
    }
    static std::string PngBytes(uint32_t width, uint32_t height);

private:
    std::string m_Root;
};

}  // namespace testsupport
