#include "server/security/CallSecuritySigner.h"

#include "platform/crypto/Crypto.h"

namespace server {

std::string CallSecuritySigner::Sign(const std::string& text) {
    return platform::Crypto::Md5Hex(text + serverSettings->serverHash());
}

bool CallSecuritySigner::Check(const std::string& text, const std::string& signature) {
    return platform::Crypto::ConstantTimeEquals(Sign(text), signature);
}

std::string CallSecuritySigner::Md5(const std::string& text) { return platform::Crypto::Md5Hex(text); }

bool CallSecuritySigner::CanSign(std::string* problem) { return serverSettings->HasUsableSecret(problem); }

}  // namespace server
