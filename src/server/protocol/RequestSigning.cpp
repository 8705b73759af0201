/*
 * Makes and checks request signatures and finds the secret for them. Checking signs the data again
 * and compares, so it succeeds only if both sides used the same bytes of data and secret. A
 * missing secret is reported as an empty result with a reason text, which the caller must test
 * before signing.
 */
#include "server/protocol/RequestSigning.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "server/protocol/StringCipher.h"

namespace server {

std::string NoSigningSecretProblem() {
    return "no signing secret is configured (set serverHash in CoreServerSettings or " +
           std::string(kSigningSecretEnvironmentVariable) + ")";
}

std::string SignRequest(std::string_view data, std::string_view secret) {
    std::string text(data);
    text += secret;
    return platform::Crypto::Md5Hex(text);
}

bool CheckRequestSignature(std::string_view data, std::string_view signature, std::string_view secret) {
    // Compared in constant time, so the duration does not reveal how much of the signature
    // matched.
    return platform::Crypto::ConstantTimeEquals(SignRequest(data, secret), signature);
}

std::string SigningSecretFromEnvironment() {
    const char* secret = std::getenv(kSigningSecretEnvironmentVariable);
    return secret ? secret : "";
}

std::string LoadSigningSecret(const std::string& contentRoot, std::string* problem) {
    // A variable that is set but empty counts as unset and falls through to the settings.
    if (std::string secret = SigningSecretFromEnvironment(); !secret.empty()) return secret;
    std::string stored, passphrase;
    if (auto json = platform::Content::ReadSettings(contentRoot, "CoreServerSettings"); json && json->is_object()) {
        if (auto it = json->find("serverHash"); it != json->end() && it->is_string()) stored = it->get<std::string>();
        if (auto it = json->find("serverHashPassphrase"); it != json->end() && it->is_string())
            passphrase = it->get<std::string>();
    }
    if (stored.empty()) {
        if (problem) *problem = NoSigningSecretProblem();
        return "";
    }
    std::string error;
    auto plain = StringCipher::Decrypt(stored, passphrase, &error);
    if (!plain) {
        platform::Log::Error(std::string("RequestSigning: ") + kUndecipherableSigningSecret + " (" + error + ")");
        if (problem) *problem = kUndecipherableSigningSecret;
        return "";
    }
    // Deciphering can succeed and still give an empty text, which counts as having no secret.
    if (plain->empty() && problem) *problem = NoSigningSecretProblem();
    return *plain;
}

}  // namespace server
