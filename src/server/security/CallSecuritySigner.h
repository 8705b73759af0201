/*
 * Puts the signing interface over a shared settings object, so that callers can depend on
 * ISecuritySigner alone.
 */
#pragma once
// The request signer over the secret of the server settings.
#include <memory>

#include "server/CoreServerSettings.h"
#include "server/security/ISecuritySigner.h"

namespace server {

class CallSecuritySigner : public ISecuritySigner {
public:
    explicit CallSecuritySigner(std::shared_ptr<CoreServerSettings> settings) : serverSettings(std::move(settings)) {}

    std::string Sign(const std::string& text) override;
    bool Check(const std::string& text, const std::string& signature) override;
    std::string Md5(const std::string& text) override;
    bool CanSign(std::string* problem = nullptr) override;

    // Must not be null: Sign, Check and CanSign dereference it without a test.
    std::shared_ptr<CoreServerSettings> serverSettings;
};

}  // namespace server
