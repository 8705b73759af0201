#pragma once
// Localised texts by key and sheet, in the current language.
//
// Sheets are files content/localisation/<SHEET>.json, each an object from key
// to an object from language code name to text:
//
//   { "CM_HOUR": { "EN": "hour", "ES": "hora" }, ... }
//
// A key, sheet or language without a text gives the key itself (so the gap
// shows on screen) and one warning per missing text. LocalizationService::Get() is
// the game's localisation; tests put a TestLocalization in its place.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Ambient.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/LanguageCode.h"

namespace platform {

// Ends a language listener's subscription when destroyed.
class LanguageSubscription {
public:
    LanguageSubscription() = default;
    LanguageSubscription(std::weak_ptr<std::map<int, std::function<void(LanguageCode)>>> listeners, int id)
        : listeners_(std::move(listeners)), id_(id) {}
    ~LanguageSubscription() { Reset(); }
    LanguageSubscription(LanguageSubscription&& o) noexcept
        : listeners_(std::move(o.listeners_)), id_(o.id_) {}
    LanguageSubscription& operator=(LanguageSubscription&& o) noexcept;
    LanguageSubscription(const LanguageSubscription&) = delete;
    LanguageSubscription& operator=(const LanguageSubscription&) = delete;
    void Reset();

private:
    std::weak_ptr<std::map<int, std::function<void(LanguageCode)>>> listeners_;
    int id_ = 0;
};

class ILocalization {
public:
    virtual ~ILocalization() = default;

    virtual LanguageCode CurrentLanguage() const = 0;
    // True when the language is now current (listeners are then told); false
    // when refused, leaving the current language as it was.
    virtual bool SwitchLanguage(LanguageCode code) = 0;
    // An empty sheet means the default sheet.
    virtual std::string GetText(std::string_view key, std::string_view sheet = {}) = 0;
    // Whether a sheet of that name is loaded (a stand-in without sheets knows every name).
    virtual bool HasSheet(std::string_view) const { return true; }
    // The text used as a composite format with the arguments ("{0}" ...).
    virtual std::string GetText(std::string_view key, std::string_view sheet,
                                std::span<const std::string> args);

    template <typename... A>
    std::string GetFormattedText(std::string_view key, std::string_view sheet, const A&... args) {
        const std::array<std::string, sizeof...(A)> texts{ArgText(args)...};
        return GetText(key, sheet, texts);
    }

    // Called after every successful switch, while the subscription lives.
    [[nodiscard]] LanguageSubscription OnLanguageChanged(std::function<void(LanguageCode)> listener);

protected:
    void NotifyLanguageChanged(LanguageCode code);

private:
    std::shared_ptr<std::map<int, std::function<void(LanguageCode)>>> listeners_ =
        std::make_shared<std::map<int, std::function<void(LanguageCode)>>>();
    int nextListenerId_ = 1;
};

class Localization : public ILocalization {
public:
    // Reads every sheet of contentRoot/localisation; a sheet that does not
    // read is logged as an error and left out.
    explicit Localization(const std::string& contentRoot, LanguageCode language = LanguageCode::EN,
                          std::string defaultSheet = "UI");
    // No sheets yet: AddSheet fills it.
    explicit Localization(LanguageCode language = LanguageCode::EN, std::string defaultSheet = "UI");

    // Adds or replaces a sheet from its JSON text; false (logged) when it is not a sheet.
    bool AddSheet(const std::string& name, std::string_view jsonText);
    bool HasSheet(std::string_view name) const override { return sheets_.find(name) != sheets_.end(); }
    // The languages that at least one text of one sheet is in.
    std::vector<LanguageCode> AvailableLanguages() const;
    const std::string& defaultSheet() const { return defaultSheet_; }

    LanguageCode CurrentLanguage() const override { return language_; }
    // Refused for a language that no sheet has a text in.
    bool SwitchLanguage(LanguageCode code) override;
    std::string GetText(std::string_view key, std::string_view sheet = {}) override;
    using ILocalization::GetText;

private:
    using Texts = std::map<LanguageCode, std::string>;
    using Sheet = std::map<std::string, Texts, std::less<>>;
    Sheet ReadSheet(const std::string& name, const nlohmann::ordered_json& json) const;

    std::map<std::string, Sheet, std::less<>> sheets_;
    LanguageCode language_;
    std::string defaultSheet_;
    std::set<std::tuple<std::string, std::string, LanguageCode>> warned_;
};

using LocalizationService = Ambient<ILocalization>;
template <>
ILocalization& Ambient<ILocalization>::DefaultInstance();

}  // namespace platform
