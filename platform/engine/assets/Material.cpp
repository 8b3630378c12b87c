/*
 * Builds materials from code, from files and from template fields, and writes them back as JSON.
 * Files and inline records share ReadRecord, so both obey the same checks. Write stores the values
 * beside the serial, so a reader shares the original while it lives and rebuilds it from the
 * values once it is gone.
 */
#include "platform/engine/assets/Material.h"

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/FieldContext.h"

namespace eng {

using Json = FieldContext::Json;

std::shared_ptr<Material> Material::Create(std::string name) {
    return Track(std::shared_ptr<Material>(new Material({}, std::move(name))));
}

// The copy has a serial of its own and an empty path, even when the original came from a file.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = Create(Name());
    copy->m_Values = m_Values;
    return copy;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out,
                                                const FieldContext& ctx) {
    if (ReadNullOrLiveAsset(j, out)) return true;
    if (!j.is_object()) return false;
    // Only a lone "asset" key means a file; with other keys beside it the object is read as a
    // record. A file that fails to load still counts as read: the field becomes null with a
    // warning, whereas returning false leaves it untouched.
    if (auto path = j.find("asset"); path != j.end() && j.size() == 1) {
        if (!path->is_string()) return false;
        out = Material::Load(path->get<std::string>());
        if (!out) ctx.Warn("asset '" + path->get<std::string>() + "' could not be loaded");
        return true;
    }
    return ReadRecord(j, out, ctx, {});
}

bool FieldCodec<std::shared_ptr<Material>>::ReadRecord(const Json& j, std::shared_ptr<Material>& out,
                                                      const FieldContext& ctx, std::string path) {
    // out is set only once the whole record has been read: a bad one leaves the field as it was.
    auto name = j.find("name");
    if (name != j.end() && !name->is_string()) return false;
    auto floats = j.find("floats");
    auto colors = j.find("colors");
    if (floats != j.end() && !floats->is_object()) return false;
    if (colors != j.end() && !colors->is_object()) return false;
    auto material = std::shared_ptr<Material>(
        new Material(std::move(path), name != j.end() ? name->get<std::string>() : std::string()));
    if (floats != j.end())
        for (auto& [key, value] : floats->items()) {
            float f = 0;
            if (!FieldCodec<float>::Read(value, f, ctx)) return false;
            material->SetFloat(key, f);
        }
    if (colors != j.end())
        for (auto& [key, value] : colors->items()) {
            base::Color c;
            if (!FieldCodec<base::Color>::Read(value, c, ctx)) return false;
            material->SetColor(key, c);
        }
    // Registered last, so that FindLive cannot return a half-read material.
    out = Material::Track(std::move(material));
    return true;
}

std::shared_ptr<Material> Material::Load(const std::string& assetPath) {
    auto file = ReadFile(assetPath, "Material");
    if (!file) return nullptr;
    auto json = Json::parse(file->bytes, nullptr, false);
    std::shared_ptr<Material> material;
    FieldContext context(assetPath);
    // Malformed JSON parses to a discarded value, so is_object() is false and ReadRecord never
    // sees it.
    if (!json.is_object() || !FieldCodec<std::shared_ptr<Material>>::ReadRecord(json, material, context, assetPath)) {
        EngineLog::Error(base::Format("Material '{0}' is not a valid material file", assetPath));
        return nullptr;
    }
    return material;
}

// The path is not written: once the original is gone, a material that came from a file is rebuilt
// with an empty path.
Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value, const FieldContext& ctx) {
    if (!value) return nullptr;
    Json floats = Json::object();
    for (const auto& [key, f] : value->Floats()) floats[key] = FieldCodec<float>::Write(f, ctx);
    Json colors = Json::object();
    for (const auto& [key, c] : value->Colors()) colors[key] = FieldCodec<base::Color>::Write(c, ctx);
    return Json{{"name", value->Name()}, {"floats", std::move(floats)}, {"colors", std::move(colors)},
                {"live", value->Serial()}};
}

}  // namespace eng
