/*
 * Maps analytics records to the events of a game-analytics service. SendEvent checks the record
 * and the settings, then either sends the event itself or passes business and resource records to
 * a Send overload; static helpers without state do the conversions, and an empty optional from one
 * of them makes the record refused. Initialize and the resource reports both name currencies
 * through the same rule, so a change to that rule must serve both. The service pointer is used
 * without a test and must be set.
 */
#include "services/analytics/GameAnalyticsProvider.h"

#include <climits>
#include <cmath>

#include "platform/core/Log.h"

namespace services {

namespace {

using platform::GameAnalyticsErrorSeverity;
using platform::GameAnalyticsResourceFlow;
using Action = kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION;

// Plain ranges do not depend on the locale and are well defined for the negative char values that
// bytes of UTF-8 can have, which isalpha is not.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

const char* ActionName(Action action) {
    // There is no default case, so a compiler can warn about an enumerator left out. A number
    // outside the enumeration reaches the null below, which GenerateVideoEventName turns into no
    // name.
    switch (action) {
        case Action::Printed: return "Printed";
        case Action::Cancelled: return "Cancelled";
        case Action::Saw: return "Saw";
        case Action::Available: return "Available";
        case Action::NoVideos: return "NoVideos";
        case Action::MaxVideos: return "MaxVideos";
        case Action::GoldBirdFail: return "GoldBirdFail";
    }
    return nullptr;
}

// Blanks removed, then every "&" written as "And".
std::string BusinessItemId(const std::string& itemId) {
    // "Gold & Gems" becomes "GoldAndGems": the blanks go, the "&" is spelled out. Other characters
    // stay as they are.
    std::string out;
    for (char c : itemId) {
        if (c == ' ') continue;
        if (c == '&')
            out += "And";
        else
            out += c;
    }
    return out;
}

}  // namespace

GameAnalyticsProvider::GameAnalyticsProvider(std::shared_ptr<const AnalyticsSettings> settings,
                                             std::shared_ptr<platform::IGameAnalyticsService> service)
    : settings_(std::move(settings)), service_(std::move(service)) {}

void GameAnalyticsProvider::Initialize() {
    service_->Initialize();
    // The list is edited as a local copy and handed back in one piece, and only when an entry
    // changed.
    std::vector<std::string> currencies = service_->ResourceCurrencies();
    bool changed = false;
    for (auto& currency : currencies) {
        if (IsValidResourceId(currency)) continue;
        std::string valid = ServiceResourceId(currency);
        platform::Log::Warning("#Analytics# The resource currency '" + currency +
                               "' of the game analytics settings is not a valid name; generating a valid one: '" +
                               valid + "'");
        // Comes after the warning, which still quotes the old name that this overwrites.
        currency = std::move(valid);
        changed = true;
    }
    if (changed) service_->SetResourceCurrencies(std::move(currencies));
}

bool GameAnalyticsProvider::SendEvent(const kernel::IEvent* record) {
    if (!record) return false;
    // With analytics off or no settings the record is accepted before its content is looked at, so
    // an undefined operation or action also gives true here.
    if (!settings_ || !settings_->areAnalyticsEnabled()) return true;
    if (auto* design = dynamic_cast<const kernel::DesignEvent*>(record)) {
        const std::string name = GenerateDesignEventName(*design);
        // Tests whether a value is present, so a value of 0 is sent as a value.
        if (design->Value)
            service_->NewDesignEvent(name, *design->Value);
        else
            service_->NewDesignEvent(name);
        return true;
    }
    if (auto* business = dynamic_cast<const kernel::BusinessEvent*>(record)) return Send(*business);
    if (auto* resource = dynamic_cast<const kernel::ResourceEvent*>(record)) return Send(*resource);
    if (auto* error = dynamic_cast<const kernel::ErrorEvent*>(record)) {
        // Only the severity and the message go out; the name of the error record is not sent.
        service_->NewErrorEvent(ToErrorSeverity(error->Severity), ShortenedErrorMessage(error->Message));
        return true;
    }
    if (auto* video = dynamic_cast<const kernel::VideoAdEvent*>(record)) {
        auto name = GenerateVideoEventName(*video);
        if (!name) return false;
        service_->NewDesignEvent(*name);
        return true;
    }
    return true;
}

bool GameAnalyticsProvider::Send(const kernel::BusinessEvent& record) {
    // Converted before anything is sent, so a price that does not fit refuses the whole record.
    auto cents = ToCents(record.Price);
    if (!cents) return false;
    service_->NewAndroidStoreBusinessEvent(record.Currency, *cents, record.ItemType, BusinessItemId(record.ItemId),
                                           record.Screen, record.Receipt, record.Signature);
    return true;
}

bool GameAnalyticsProvider::Send(const kernel::ResourceEvent& record) {
    // The flow carries the direction and the amount goes out as recorded: a Substraction of 50 is
    // a Sink of 50, not of -50.
    auto flow = ToFlowType(record.OperationType);
    if (!flow) return false;
    service_->NewResourceEvent(*flow, ServiceResourceId(record.ResourceType), record.ResourceAmount,
                               record.ItemType, record.ItemId);
    return true;
}

bool GameAnalyticsProvider::IsValidResourceId(const std::string& id) {
    // One letter is enough, whatever else the id holds; an empty id is not valid.
    for (char c : id)
        if (IsLetter(c)) return true;
    return false;
}

std::string GameAnalyticsProvider::ServiceResourceId(const std::string& id) {
    return IsValidResourceId(id) ? id : GenerateValidResourceId(id);
}

// Drops everything but letters, digits and underscores included: "gold_2" gives "gold".
// ServiceResourceId calls it just for ids that hold no letter.
std::string GameAnalyticsProvider::GenerateValidResourceId(const std::string& id) {
    std::string out;
    for (char c : id)
        if (IsLetter(c)) out += c;
    return out;
}

std::string GameAnalyticsProvider::GenerateDesignEventName(const kernel::DesignEvent& record) {
    // The categories "InApps" and "Client" with the name "pack_1" give "InApps:Client:pack_1";
    // without categories the bare name is left.
    std::string name;
    if (record.Categories)
        for (const auto& category : *record.Categories) name += category + ":";
    return name + record.Name;
}

std::optional<GameAnalyticsResourceFlow> GameAnalyticsProvider::ToFlowType(kernel::ResourceEvent::EType operation) {
    switch (operation) {
        case kernel::ResourceEvent::EType::Addition: return GameAnalyticsResourceFlow::Source;
        case kernel::ResourceEvent::EType::Substraction: return GameAnalyticsResourceFlow::Sink;
    }
    // Reached when the enumeration holds a number that none of its names stands for; the empty
    // result makes Send refuse the record.
    platform::Log::Error("#Analytics# A resource record with the operation " +
                         std::to_string(static_cast<int>(operation)) + " is neither an addition nor a subtraction");
    return std::nullopt;
}

GameAnalyticsErrorSeverity GameAnalyticsProvider::ToErrorSeverity(kernel::ErrorEvent::ESeverity severity) {
    using S = kernel::ErrorEvent::ESeverity;
    switch (severity) {
        case S::Info: return GameAnalyticsErrorSeverity::Info;
        case S::Warning: return GameAnalyticsErrorSeverity::Warning;
        case S::Error: return GameAnalyticsErrorSeverity::Error;
        case S::Critical: return GameAnalyticsErrorSeverity::Critical;
        case S::Debug: return GameAnalyticsErrorSeverity::Debug;
    }
    // Unlike an undefined operation, an undefined severity does not lose the record: it is sent as
    // an error.
    return GameAnalyticsErrorSeverity::Error;
}

std::optional<std::string> GameAnalyticsProvider::GenerateVideoEventName(const kernel::VideoAdEvent& record) {
    const char* action = ActionName(record.action);
    if (!action) return std::nullopt;
    std::string name = action;
    // Saw is the one action that names its provider, giving four parts instead of three.
    if (record.action == Action::Saw) name += ":" + record.adProvider;
    const bool statistics =
        record.action == Action::Available || record.action == Action::NoVideos || record.action == Action::MaxVideos;
    // The three availability actions put a fixed word where the others put the zone: NoVideos with
    // the name "start" gives "NoVideos:Statistics:start".
    name += ":" + (statistics ? std::string("Statistics") : record.zone);
    return name + ":" + record.Name;
}

std::optional<int> GameAnalyticsProvider::ToCents(float price) {
    // Rounding matters because a float seldom holds a price exactly: 4.99f is about 4.98999977,
    // which makes 498.999977 cents. Cutting the fraction would give 498, rounding gives 499.
    const double cents = std::round(static_cast<double>(price) * 100.0);
    // NaN compares false with both limits, so it needs the isfinite test. The checks must precede
    // the cast, since converting a double that does not fit into an int is undefined.
    if (!std::isfinite(cents) || cents > INT_MAX || cents < INT_MIN) return std::nullopt;
    return static_cast<int>(cents);
}

std::string GameAnalyticsProvider::ShortenedErrorMessage(const std::string& message) {
    // Characters, not bytes: a character of UTF-8 is one lead byte and its continuation bytes.
    size_t characters = 0, cut = std::string::npos;
    for (size_t i = 0; i < message.size(); ++i) {
        // A continuation byte has the form 10xxxxxx. Skipping it means that both the count and the
        // cut fall on the first byte of a character, so no character is split.
        if ((static_cast<unsigned char>(message[i]) & 0xC0) == 0x80) continue;
        // Remembers where the 8192nd character begins, but cuts only when a 8193rd turns up: a
        // message of 8192 characters comes back whole, one of 8193 comes back with its first 8191.
        if (characters == kMaxErrorMessageLength - 1) cut = i;
        if (++characters > kMaxErrorMessageLength) return message.substr(0, cut);
    }
    return message;
}

}  // namespace services
