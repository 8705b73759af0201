#pragma once
// The one filter that keeps secrets out of log lines and analytics records:
// the session, the signing secret, receipts, push tokens, store keys and the
// advertising id. Known secret values are masked wherever they appear; JSON
// texts of call parameters and replies (as logged or reported) also lose the
// members that carry such values, whatever their value.
//
//   auto redactor = std::make_shared<SecretRedactor>();
//   redactor->InstallAsLogFilter();
//   redactor->AddSecret(session);                       // masked in every later line
//   Log::Info(redactor->RedactJson(parametersText));    // no "session" member
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/core/Log.h"

namespace server {

class SecretRedactor : public platform::ILogFilter {
public:
    static constexpr const char* kMask = "<redacted>";

    SecretRedactor();
    ~SecretRedactor() override;
    SecretRedactor(const SecretRedactor&) = delete;
    SecretRedactor& operator=(const SecretRedactor&) = delete;

    // A value never to be shown. Empty values are ignored.
    void AddSecret(const std::string& value);
    // Member names left out of redacted JSON texts.
    const std::set<std::string>& secretMembers() const { return secretMembers_; }

    // The text with every known secret value masked.
    std::string Redact(std::string_view text) const;
    // A JSON object text without its secret members (at its top level) and with
    // every known secret value masked. Text that is not a JSON object is only
    // masked; text nested deeper than the JSON depth limit is left out whole.
    std::string RedactJson(std::string_view jsonText) const;

    std::string Filter(std::string_view text) const override { return Redact(text); }
    // Filters every log line while this redactor lives (or until removed).
    void InstallAsLogFilter();
    void RemoveAsLogFilter();

private:
    mutable std::mutex mutex_;
    std::set<std::string> secrets_;
    std::set<std::string> secretMembers_;
};

// Forwards analytics records with their texts redacted; a purchase record
// never carries its receipt.
class RedactingAnalyticsProvider : public kernel::IAnalyticsProvider {
public:
    RedactingAnalyticsProvider(std::shared_ptr<kernel::IAnalyticsProvider> inner,
                               std::shared_ptr<const SecretRedactor> redactor)
        : inner_(std::move(inner)), redactor_(std::move(redactor)) {}

    void Initialize() override { inner_->Initialize(); }
    void SetUserId(const std::string& userId) override { inner_->SetUserId(userId); }
    void SetCurrencyCode(const std::string& currencyCode) override { inner_->SetCurrencyCode(currencyCode); }
    void Pause() override { inner_->Pause(); }
    void Resume() override { inner_->Resume(); }
    bool SendEvent(const kernel::IEvent* record) override;

private:
    std::shared_ptr<kernel::IAnalyticsProvider> inner_;
    std::shared_ptr<const SecretRedactor> redactor_;
};

}  // namespace server
