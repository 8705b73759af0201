#include "server/DebugSettings.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace server {
namespace {

const nlohmann::ordered_json* Member(const nlohmann::ordered_json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_object() ? &*it : nullptr;
}

void ReadFloat(const nlohmann::ordered_json& json, const char* key, float& out) {
    if (auto it = json.find(key); it != json.end() && it->is_number()) out = it->get<float>();
}

void ReadBool(const nlohmann::ordered_json& json, const char* key, bool& out) {
    if (auto it = json.find(key); it != json.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

void DebugSettings::Read(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return;
    if (const auto* engine = Member(json, "WebCallEngineSettings")) {
        ReadFloat(*engine, "SendDelay", WebCallEngineSettings->SendDelay);
        ReadFloat(*engine, "ReceiveDelay", WebCallEngineSettings->ReceiveDelay);
    }
    if (const auto* assertion = Member(json, "AssertionSystem")) {
        ReadBool(*assertion, "ShowPopupOnError", AssertionSystem->ShowPopupOnError);
        ReadBool(*assertion, "SendAnalyticOnError", AssertionSystem->SendAnalyticOnError);
    }
}

void DebugSettings::Load(const std::string& contentRoot, const std::string& asset) {
    settings = asset;
    if (auto json = platform::Content::ReadSettings(contentRoot, asset)) Read(*json);
}

void DebugSettings::Deserialize(platform::SceneFields& fields) {
    if (std::string asset = fields.String("settings"); !asset.empty())
        Load(platform::Engine::Current().contentRoot(), asset);
}

void DebugSettings::InstallBindings(kernel::DiContainer& container) {
    container.Bind<WebCallJsonEngineSettings>().FromInstance(WebCallEngineSettings);
    container.Bind<kernel::AssertionSystemSettings>().FromInstance(AssertionSystem);
}

}  // namespace server
