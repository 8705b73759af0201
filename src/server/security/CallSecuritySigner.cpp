/*
 * Signs and checks request texts with the secret that the settings return at the moment of the
 * call. No copy is kept here, so whatever serverHash returns next is what the next signature uses.
 */
#include "server/security/CallSecuritySigner.h"

#include "platform/crypto/Crypto.h"
#include "server/protocol/RequestSigning.h"

namespace server {

std::string CallSecuritySigner::Sign(const std::string& text) {
    return SignRequest(text, serverSettings->serverHash());
}

bool CallSecuritySigner::Check(const std::string& text, const std::string& signature) {
    return CheckRequestSignature(text, signature, serverSettings->serverHash());
}

std::string CallSecuritySigner::Md5(const std::string& text) { return platform::Crypto::Md5Hex(text); }

bool CallSecuritySigner::CanSign(std::string* problem) { return serverSettings->HasUsableSecret(problem); }

}  // namespace server
