/*
 * Loads sheets of texts from JSON and answers lookups in the current language, telling listeners
 * when that language changes. The folder constructor passes each file's text to AddSheet, which
 * stores what ReadSheet could use; AvailableLanguages and GetText then read the same nested maps.
 * SwitchLanguage accepts a language found there, stores it and then notifies. Subscriptions reach
 * the listener map through a weak pointer, so one may outlive its localisation. No mutex guards
 * this state, and even GetText changes it by recording warnings.
 */
#include "platform/text/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/text/JsonText.h"

namespace platform {

LanguageSubscription& LanguageSubscription::operator=(LanguageSubscription&& o) noexcept {
    if (this != &o) {
        // Ends the subscription held so far, which would otherwise stay registered with no owner
        // to erase it. The source keeps its id, but its moved-from pointer is empty, so its own
        // Reset does nothing.
        Reset();
        listeners_ = std::move(o.listeners_);
        id_ = o.id_;
    }
    return *this;
}

void LanguageSubscription::Reset() {
    // The lock fails once the localisation is gone or after an earlier Reset, so a late or
    // repeated call has no effect.
    if (auto listeners = listeners_.lock()) listeners->erase(id_);
    listeners_.reset();
}

std::string ILocalization::GetText(std::string_view key, std::string_view sheet,
                                   std::span<const std::string> args) {
    return FormatComposite(GetText(key, sheet), args);
}

LanguageSubscription ILocalization::OnLanguageChanged(std::function<void(LanguageCode)> listener) {
    const int id = nextListenerId_++;
    (*listeners_)[id] = std::move(listener);
    return LanguageSubscription(listeners_, id);
}

void ILocalization::NotifyLanguageChanged(LanguageCode code) {
    // Listeners may end their own or others' subscriptions while being told.
    std::vector<int> ids;
    for (const auto& [id, _] : *listeners_) ids.push_back(id);
    for (int id : ids) {
        // Looked up again by id: if listener 1 ends subscription 2, id 2 is skipped. One added
        // during the round waits for the next switch.
        auto it = listeners_->find(id);
        if (it == listeners_->end()) continue;
        // Copied because a listener that erases its own entry would destroy the function while it
        // runs.
        auto listener = it->second;
        listener(code);
    }
}

Localization::Localization(LanguageCode language, std::string defaultSheet)
    : language_(language), defaultSheet_(std::move(defaultSheet)) {}

Localization::Localization(const std::string& contentRoot, LanguageCode language, std::string defaultSheet)
    : Localization(language, std::move(defaultSheet)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(contentRoot) / "localisation";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec)
        Log::Error("#Localization# Cannot read the sheets folder " + folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the load and log order repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto text = Content::ReadText(contentRoot, "localisation/" + file.filename().string());
        if (!text) {
            Log::Error("#Localization# Cannot read sheet " + file.string());
            continue;
        }
        AddSheet(file.stem().string(), *text);
    }
}

bool Localization::AddSheet(const std::string& name, std::string_view jsonText) {
    nlohmann::ordered_json tree;
    try {
        tree = JsonText::ReadOrThrow(jsonText);
    } catch (const std::exception& e) {
        Log::Error("#Localization# Sheet " + name + " is not valid JSON: " + e.what());
        return false;
    }
    if (!tree.is_object()) {
        Log::Error("#Localization# Sheet " + name + " is not an object of keys");
        return false;
    }
    // Reached only after the text parsed as an object, so a failed call keeps the earlier sheet. A
    // success replaces that sheet whole; keys are not merged.
    sheets_[name] = ReadSheet(name, tree);
    return true;
}

Localization::Sheet Localization::ReadSheet(const std::string& name,
                                            const nlohmann::ordered_json& tree) const {
    Sheet sheet;
    for (const auto& [key, texts] : tree.items()) {
        if (!texts.is_object()) {
            Log::Error("#Localization# Key " + key + " of sheet " + name +
                       " does not hold texts by language");
            continue;
        }
        // Creates the entry even if no text below is usable; GetText then finds the key but no
        // language and reports it as missing.
        Texts& byLanguage = sheet[key];
        for (const auto& [languageName, text] : texts.items()) {
            const auto code = EnumFromName<LanguageCode>(languageName);
            if (!code || !text.is_string()) {
                Log::Error("#Localization# Key " + key + " of sheet " + name + " has a bad text for '" +
                           languageName + "'");
                continue;
            }
            byLanguage[*code] = text.get<std::string>();
        }
    }
    return sheet;
}

std::vector<LanguageCode> Localization::AvailableLanguages() const {
    std::set<LanguageCode> found;
    for (const auto& [_, sheet] : sheets_)
        for (const auto& [__, texts] : sheet)
            for (const auto& [code, ___] : texts) found.insert(code);
    return {found.begin(), found.end()};
}

bool Localization::SwitchLanguage(LanguageCode code) {
    const auto available = AvailableLanguages();
    if (std::find(available.begin(), available.end(), code) == available.end()) return false;
    // Set before notifying, so listeners that fetch texts already get the new language.
    language_ = code;
    NotifyLanguageChanged(code);
    return true;
}

std::string Localization::GetText(std::string_view key, std::string_view sheet) {
    if (sheet.empty()) sheet = defaultSheet_;
    if (auto s = sheets_.find(sheet); s != sheets_.end())
        if (auto k = s->second.find(key); k != s->second.end())
            if (auto t = k->second.find(language_); t != k->second.end()) return t->second;
    // The emplace succeeds once per sheet, key and language, which limits the warning to the first
    // miss. The default sheet's name is already filled in here.
    if (warned_.emplace(std::string(sheet), std::string(key), language_).second)
        Log::Warning("#Localization# No text for key " + std::string(key) + " in sheet " +
                     std::string(sheet) + " (" + std::string(EnumName(language_)) + ")");
    return std::string(key);
}

template <>
ILocalization& Ambient<ILocalization>::DefaultInstance() {
    // Built on the first call, so the environment variable is read once and later changes to it
    // have no effect.
    static Localization localization([] {
        const char* root = std::getenv("ORCHARD_CONTENT");
        return std::string(root ? root : "content");
    }());
    return localization;
}

}  // namespace platform
