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

SecretRedactor::~SecretRedactor() { RemoveAsLogFilter(); }

void SecretRedactor::AddSecret(const std::string& value) {
    if (value.empty()) return;
    std::lock_guard lock(mutex_);
    secrets_.insert(value);
}

std::string SecretRedactor::Redact(std::string_view text) const {
    std::string out(text);
    std::lock_guard lock(mutex_);
    // Longest first, so a secret that contains another is masked whole.
    std::vector<const std::string*> bySize;
    for (const auto& s : secrets_) bySize.push_back(&s);
    std::sort(bySize.begin(), bySize.end(), [](auto* a, auto* b) { return a->size() > b->size(); });
    for (const std::string* secret : bySize) {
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
    if (platform::Log::filter() == this) platform::Log::SetFilter(nullptr);
}

bool RedactingAnalyticsProvider::SendEvent(const kernel::IEvent* record) {
    if (auto* design = dynamic_cast<const kernel::DesignEvent*>(record)) {
        kernel::DesignEvent copy = *design;
        copy.Name = redactor_->Redact(copy.Name);
        if (copy.Parameters)
            for (auto& [name, value] : *copy.Parameters) value = redactor_->RedactJson(value);
        if (copy.Categories)
            for (auto& category : *copy.Categories) category = redactor_->Redact(category);
        return inner_->SendEvent(&copy);
    }
    if (auto* error = dynamic_cast<const kernel::ErrorEvent*>(record)) {
        kernel::ErrorEvent copy = *error;
        copy.Name = redactor_->Redact(copy.Name);
        copy.Message = redactor_->Redact(copy.Message);
        return inner_->SendEvent(&copy);
    }
    if (auto* business = dynamic_cast<const kernel::BusinessEvent*>(record)) {
        kernel::BusinessEvent copy = *business;
        copy.Receipt.clear();
        copy.Signature = redactor_->Redact(copy.Signature);
        return inner_->SendEvent(&copy);
    }
    return inner_->SendEvent(record);
}

}  // namespace server
