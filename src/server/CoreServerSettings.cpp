/*
 * Builds the server settings from the asset and the environment, composes the request URL and
 * yields the signing secret. Load applies the environment last, so a secret given there wins over
 * the stored one. serverHash keeps its deciphered result, failure included, until
 * ClearDecryptedData. Secrets go to the redactor as they appear, and SetRedactor hands over those
 * already held.
 */
#include "server/CoreServerSettings.h"

#include <nlohmann/json.hpp>

#include "kernel/json/SettingsReader.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "server/protocol/StringCipher.h"
#include "server/security/SecretRedactor.h"

namespace server {

CoreServerSettings::CoreServerSettings() {
    // Every selection has an address; the settings asset gives the real ones.
    SetServerAddress("http://127.0.0.1:8080/");
}

CoreServerSettings CoreServerSettings::FromJson(const nlohmann::ordered_json& j) {
    return kernel::ReadSettings<CoreServerSettings>(j);
}

std::shared_ptr<CoreServerSettings> CoreServerSettings::Load(const std::string& contentRoot) {
    auto json = platform::Content::ReadSettings(contentRoot, "CoreServerSettings");
    auto settings = std::make_shared<CoreServerSettings>(json ? FromJson(*json) : CoreServerSettings());
    settings->ApplyEnvironment();
    return settings;
}

void CoreServerSettings::ApplyEnvironment() {
    // An empty result leaves the stored secret in force.
    if (std::string secret = SigningSecretFromEnvironment(); !secret.empty()) SetPlainSecret(secret);
}

std::string CoreServerSettings::serverURL() const {
    auto it = serverList.find(isDebugBuild ? _selectedServer : _productionServer);
    std::string base = it == serverList.end() ? std::string() : it->second;
    // No separator is added, so the base has to end in a slash. A selection absent from the list
    // leaves just "index.php/" with the default entry point.
    return base + _entryPoint + ".php/";
}

void CoreServerSettings::SetServerAddress(const std::string& baseUrl) {
    for (auto s : {eSelectedServer::local, eSelectedServer::development, eSelectedServer::production})
        serverList[s] = baseUrl;
}

const std::string& CoreServerSettings::serverHash() {
    // The flag decides, not the text: even an empty secret passed to SetPlainSecret overrides the
    // stored one.
    if (plainSecretGiven_) return plainSecret_;
    if (hashAlreadyDecrypted) return _decryptedServerHash;
    decipherFailed_ = false;
    if (!_serverHash.empty()) {
        std::string error;
        auto plain = StringCipher::Decrypt(_serverHash, _serverHashPassphrase, &error);
        if (plain) {
            _decryptedServerHash = *plain;
            if (redactor_) redactor_->AddSecret(_decryptedServerHash);
        } else {
            _decryptedServerHash.clear();
            decipherFailed_ = true;
            platform::Log::Error(std::string("CoreServerSettings: ") + kUndecipherableSigningSecret + " (" + error + ")");
        }
        // Set after a failure or an empty stored secret too, so that later reads neither decipher
        // nor log again.
        hashAlreadyDecrypted = true;
    }
    return _decryptedServerHash;
}

bool CoreServerSettings::HasUsableSecret(std::string* problem) {
    // Calling serverHash first also brings decipherFailed_ up to date, which picks the message
    // below.
    if (!serverHash().empty()) return true;
    if (problem)
        *problem = decipherFailed_ ? std::string(kUndecipherableSigningSecret) : NoSigningSecretProblem();
    return false;
}

void CoreServerSettings::SetPlainSecret(const std::string& secret) {
    plainSecret_ = secret;
    plainSecretGiven_ = true;
    if (redactor_) redactor_->AddSecret(secret);
}

void CoreServerSettings::SetSession(const std::string& session) {
    _session = session;
    if (redactor_) redactor_->AddSecret(session);
}

void CoreServerSettings::SetRedactor(std::shared_ptr<SecretRedactor> redactor) {
    redactor_ = std::move(redactor);
    if (!redactor_) return;
    redactor_->AddSecret(_session);
    redactor_->AddSecret(_serverHashPassphrase);
    if (plainSecretGiven_) redactor_->AddSecret(plainSecret_);
    // A secret not yet deciphered is skipped here; serverHash hands it over once it has deciphered
    // it.
    if (hashAlreadyDecrypted) redactor_->AddSecret(_decryptedServerHash);
}

}  // namespace server
