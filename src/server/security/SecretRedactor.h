#pragma once
// The one filter that keeps secrets out of log lines and analytics records
// (the analytics hub sends only records this has redacted):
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

    // A copy of an analytics record with every text redacted: JSON texts (a
    // design record's parameters, an error record's message) lose their
    // secret members, every other text is masked, and a purchase record never
    // carries its receipt. None for a kind of record this does not know.
    std::unique_ptr<kernel::IEvent> RedactRecord(const kernel::IEvent& record) const;

    std::string Filter(std::string_view text) const override { return Redact(text); }
    // Filters every log line while this redactor lives (or until removed).
    void InstallAsLogFilter();
    void RemoveAsLogFilter();

private:
    mutable std::mutex mutex_;
    std::set<std::string> secrets_;
    std::set<std::string> secretMembers_;
};

}  // namespace server
