/*
 * Masks secrets in log lines and analytics records. Secret values arrive at run time through
 * AddSecret and are guarded by a mutex, while the member names are fixed in the constructor and
 * read without it. Redact does the masking: the log filter calls it directly, RedactJson calls it
 * after dropping the secret members, and RedactRecord applies one or the other to the texts of a
 * copied event. A value is masked only once it has been added, so AddSecret must come before the
 * first line that may show it.
 */
#include "server/security/SecretRedactor.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/text/JsonText.h"

namespace server {

SecretRedactor::SecretRedactor()
    // "session": most calls; "receipt" and "key": store purchases; "token": push
    // tokens; "IDFA" and "idfa": the advertising id.
    : secretMembers_{"session", "receipt", "key", "token", "IDFA", "idfa"} {}

// The log is given a plain pointer to this object, so it must be withdrawn before the object goes.
SecretRedactor::~SecretRedactor() { RemoveAsLogFilter(); }

void SecretRedactor::AddSecret(const std::string& value) {
    if (value.empty()) return;
    std::lock_guard lock(mutex_);
    secrets_.insert(value);
}

std::string SecretRedactor::Redact(std::string_view text) const {
    std::string out(text);
    // Nothing may be logged while this lock is held: with the filter installed, the line would
    // come back into Redact and lock the same non-recursive mutex again.
    std::lock_guard lock(mutex_);
    // Longest first, so a secret that contains another is masked whole.
    std::vector<const std::string*> bySize;
    for (const auto& s : secrets_) bySize.push_back(&s);
    std::sort(bySize.begin(), bySize.end(), [](auto* a, auto* b) { return a->size() > b->size(); });
    for (const std::string* secret : bySize) {
        // The search resumes after the inserted mask. A secret such as "red" also occurs inside
        // "<redacted>", and searching from the same place again would never end.
        for (size_t at = out.find(*secret); at != std::string::npos; at = out.find(*secret, at + std::strlen(kMask)))
            out.replace(at, secret->size(), kMask);
    }
    return out;
}

std::string SecretRedactor::RedactJson(std::string_view jsonText) const {
    const int limit = platform::JsonText::MaxDepth();
    // Its members could not be read, so none of it is shown.
    if (platform::JsonText::NestingDepth(jsonText, limit) > limit)
        return "<a JSON text of " + std::to_string(jsonText.size()) + " bytes nested deeper than " +
               std::to_string(limit) + " levels, left out>";
    nlohmann::ordered_json json;
    if (!platform::JsonText::Parse(jsonText, json, nullptr, limit) || !json.is_object()) return Redact(jsonText);
    for (const auto& member : secretMembers_) json.erase(member);
    return Redact(platform::JsonText::Dump(json).value_or(""));
}

void SecretRedactor::InstallAsLogFilter() { platform::Log::SetFilter(this); }

void SecretRedactor::RemoveAsLogFilter() {
    // Clears the filter only if it is still this one, so a redactor installed later stays in
    // place.
    if (platform::Log::filter() == this) platform::Log::SetFilter(nullptr);
}

namespace {

template <typename Record>
std::unique_ptr<kernel::IEvent> Copy(const kernel::IEvent& record, const auto& redact) {
    // A null result means "not this kind", and the caller then tries the next one. The original
    // record is const and stays as it was.
    auto* typed = dynamic_cast<const Record*>(&record);
    if (!typed) return nullptr;
    auto copy = std::make_unique<Record>(*typed);
    redact(*copy);
    return copy;
}

}  // namespace

std::unique_ptr<kernel::IEvent> SecretRedactor::RedactRecord(const kernel::IEvent& record) const {
    using namespace kernel;
    auto mask = [this](std::initializer_list<std::string*> texts) {
        for (std::string* t : texts) *t = Redact(*t);
    };
    // Kinds without text to mask are still copied, since a null result would count them as
    // unknown.
    auto nothing = [](auto&) {};
    if (auto c = Copy<DesignEvent>(record, [&](DesignEvent& e) {
            mask({&e.Name});
            if (e.Parameters)
                for (auto& [name, value] : *e.Parameters) value = RedactJson(value);
            if (e.Categories)
                for (auto& category : *e.Categories) mask({&category});
        }))
        return c;
    if (auto c = Copy<ErrorEvent>(record, [&](ErrorEvent& e) {
            mask({&e.Name});
            e.Message = RedactJson(e.Message);
        }))
        return c;
    if (auto c = Copy<BusinessEvent>(record, [&](BusinessEvent& e) {
            mask({&e.ItemType, &e.ItemId, &e.PriceString, &e.Currency, &e.Screen, &e.Signature});
            // Emptied and not masked, because masking would hide only values already known as
            // secrets.
            e.Receipt.clear();
        }))
        return c;
    if (auto c = Copy<ResourceEvent>(record, [&](ResourceEvent& e) { mask({&e.ItemType, &e.ItemId, &e.ResourceType}); }))
        return c;
    if (auto c = Copy<VideoAdEvent>(record, [&](VideoAdEvent& e) { mask({&e.Name, &e.zone, &e.adProvider}); }))
        return c;
    if (auto c = Copy<CheckoutInitiatedEvent>(record,
                                              [&](CheckoutInitiatedEvent& e) { mask({&e.itemType, &e.itemId, &e.currency}); }))
        return c;
    if (auto c = Copy<RateEvent>(record, [&](RateEvent& e) { mask({&e.contentId, &e.contentType}); })) return c;
    if (auto c = Copy<TutorialCompletionEvent>(record, [&](TutorialCompletionEvent& e) { mask({&e.tutorialId}); }))
        return c;
    if (auto c = Copy<AchievementUnlockedEvent>(record, [&](AchievementUnlockedEvent& e) { mask({&e.description}); }))
        return c;
    if (auto c = Copy<SocialShareEvent>(record, [&](SocialShareEvent& e) { mask({&e.description}); })) return c;
    if (auto c = Copy<SocialInviteEvent>(record, [&](SocialInviteEvent& e) { mask({&e.description}); })) return c;
    if (auto c = Copy<LevelAchievedEvent>(record, nothing)) return c;
    if (auto c = Copy<LoginEvent>(record, nothing)) return c;
    if (auto c = Copy<CompleteRegistrationEvent>(record, nothing)) return c;
    return Copy<OpenedFromPushNotificationEvent>(record, nothing);
}

}  // namespace server
