#include "server/CoreServerSettings.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "server/protocol/StringCipher.h"
#include "server/security/SecretRedactor.h"

namespace server {
namespace {

const char* kServerNames[] = {"local", "development", "production"};

void ReadText(const nlohmann::ordered_json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

void ReadBool(const nlohmann::ordered_json& j, const char* key, bool& out) {
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}

bool ServerFromName(const std::string& name, CoreServerSettings::eSelectedServer& out) {
    for (int i = 0; i < 3; ++i)
        if (name == kServerNames[i]) {
            out = static_cast<CoreServerSettings::eSelectedServer>(i);
            return true;
        }
    return false;
}

void ReadServer(const nlohmann::ordered_json& j, const char* key, CoreServerSettings::eSelectedServer& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) ServerFromName(it->get<std::string>(), out);
}

}  // namespace

CoreServerSettings::CoreServerSettings() {
    // Every selection has an address; the settings asset gives the real ones.
    SetServerAddress("http://127.0.0.1:8080/");
}

CoreServerSettings CoreServerSettings::FromJson(const nlohmann::ordered_json& j) {
    CoreServerSettings s;
    if (!j.is_object()) return s;
    if (auto it = j.find("serverList"); it != j.end() && it->is_object()) {
        for (const auto& [name, url] : it->items()) {
            eSelectedServer which;
            if (ServerFromName(name, which) && url.is_string()) s.serverList[which] = url.get<std::string>();
        }
    }
    ReadServer(j, "selectedServer", s._selectedServer);
    ReadServer(j, "productionServer", s._productionServer);
    ReadText(j, "S3BucketURL", s._S3BucketURL);
    ReadText(j, "entryPoint", s._entryPoint);
    ReadText(j, "serverHash", s._serverHash);
    ReadText(j, "serverHashPassphrase", s._serverHashPassphrase);
    ReadBool(j, "forceLoadFromLogin", s._forceLoadFromLogin);
    ReadBool(j, "isCoreDebug", s._isCoreDebug);
    ReadBool(j, "forceUserId", s._forceUserId);
    ReadBool(j, "forceRegister", s._forceRegister);
    ReadBool(j, "avoidSocialLinking", s._avoidSocialLinking);
    ReadText(j, "userId", s._userId);
    if (auto it = j.find("requestTimeoutSeconds"); it != j.end() && it->is_number() && it->get<double>() > 0)
        s._requestTimeoutSeconds = it->get<double>();
    return s;
}

std::shared_ptr<CoreServerSettings> CoreServerSettings::Load(const std::string& contentRoot) {
    auto json = platform::Content::ReadSettings(contentRoot, "CoreServerSettings");
    auto settings = std::make_shared<CoreServerSettings>(json ? FromJson(*json) : CoreServerSettings());
    settings->ApplyEnvironment();
    return settings;
}

void CoreServerSettings::ApplyEnvironment() {
    if (std::string secret = SigningSecretFromEnvironment(); !secret.empty()) SetPlainSecret(secret);
}

std::string CoreServerSettings::serverURL() const {
    auto it = serverList.find(isDebugBuild ? _selectedServer : _productionServer);
    std::string base = it == serverList.end() ? std::string() : it->second;
    return base + _entryPoint + ".php/";
}

void CoreServerSettings::SetServerAddress(const std::string& baseUrl) {
    for (auto s : {eSelectedServer::local, eSelectedServer::development, eSelectedServer::production})
        serverList[s] = baseUrl;
}

const std::string& CoreServerSettings::serverHash() {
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
        hashAlreadyDecrypted = true;
    }
    return _decryptedServerHash;
}

bool CoreServerSettings::HasUsableSecret(std::string* problem) {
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
    if (hashAlreadyDecrypted) redactor_->AddSecret(_decryptedServerHash);
}

}  // namespace server
