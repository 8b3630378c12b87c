#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/templates/FieldCodec.h"

namespace eng {

// Base of the plain asset objects (textures, sprites, fonts, texts, clips): shared, not
// engine Objects. Path is the asset path under the content folder ("Assets/UI/bg.png"),
// empty for assets made at run time.
class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return m_Name; }
    const std::string& Path() const { return m_Path; }
    // Unique per process; lets a clone of a live object share the assets it uses.
    uint64_t Serial() const { return m_Serial; }

    // The live asset with this serial, or null.
    static std::shared_ptr<Asset> FindLive(uint64_t serial);

    // Where the file of a (safe) asset path is read from: its full path ("" for nowhere);
    // whether the file is there shows when it is read. By default the content folder; the
    // resource module installs one that follows its resource mode. Every asset file the
    // engine reads is found through it. An empty one restores the default.
    using FileLocator = std::function<std::string(std::string_view assetPath)>;
    static void SetFileLocator(FileLocator locator);
    // The full path to read an asset path's file from, "" for an unsafe path (not logged).
    static std::string LocateFile(std::string_view assetPath);
    struct File {
        std::string fullPath;
        std::string bytes;
    };
    // The asset path's file, found by the locator; nullopt (logged) for an unsafe path or a
    // missing file.
    static std::optional<File> ReadFile(std::string_view assetPath, std::string_view what);
    // While one lives, ReadFile leaves a missing file unlogged: the caller reports it in its
    // own words (the resource module's failure callbacks). Main thread only.
    class QuietMissingFiles {
    public:
        QuietMissingFiles();
        ~QuietMissingFiles();
        QuietMissingFiles(const QuietMissingFiles&) = delete;
        QuietMissingFiles& operator=(const QuietMissingFiles&) = delete;
    };
    // A file beside one already read (its meta file): fullPath + suffix; nullopt when missing.
    static std::optional<std::string> ReadBeside(const File& file, std::string_view suffix);

protected:
    // name defaults to the file name without folder and extension.
    Asset(std::string path, std::string name = {});
    // Registers a new asset for FindLive.
    template <typename A>
    static std::shared_ptr<A> Track(std::shared_ptr<A> asset) {
        Register(asset);
        return asset;
    }

private:
    static void Register(const std::shared_ptr<Asset>& asset);
    std::string m_Path;
    std::string m_Name;
    uint64_t m_Serial;
};

// For asset fields of templates: true, with out set, for null (none) and for {"live": serial}
// naming a live asset of class A (a clone shares the assets of its original).
template <typename A>
bool ReadNullOrLiveAsset(const FieldContext::Json& j, std::shared_ptr<A>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return false;
    auto live = j.find("live");
    if (live == j.end() || !live->is_number_unsigned()) return false;
    auto found = std::dynamic_pointer_cast<A>(Asset::FindLive(live->get<uint64_t>()));
    if (!found) return false;
    out = std::move(found);
    return true;
}

// Asset fields of templates: {"asset": path} loads the asset (A::Load); a captured live
// asset is written with its serial as well, so that a clone shares it.
template <typename A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static bool Read(const FieldContext::Json& j, std::shared_ptr<A>& out, const FieldContext& ctx) {
        if (ReadNullOrLiveAsset(j, out)) return true;
        if (!j.is_object()) return false;
        auto path = j.find("asset");
        if (path == j.end() || !path->is_string()) return false;
        out = A::Load(path->get<std::string>());
        if (!out) ctx.Warn("asset '" + path->get<std::string>() + "' could not be loaded");
        return true;
    }
    static FieldContext::Json Write(const std::shared_ptr<A>& value, const FieldContext&) {
        if (!value) return nullptr;
        return FieldContext::Json{{"asset", value->Path()}, {"live", value->Serial()}};
    }
};

}  // namespace eng
