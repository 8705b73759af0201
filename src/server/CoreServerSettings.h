#pragma once
// Where the game server is, the session of the logged-in player and the secret
// every request is signed with. The settings asset holds the secret enciphered,
// with its passphrase; it is deciphered once, on first use, and kept in memory
// only. The environment variable ORCHARD_SIGNING_SECRET, when set, gives the
// plain secret instead (local runs and tests), for the game and the local
// server alike (server/protocol/RequestSigning.h).
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/EnumNames.h"
#include "server/protocol/RequestSigning.h"

namespace server {

class SecretRedactor;

class CoreServerSettings {
public:
    enum class eSelectedServer { local = 0, development = 1, production = 2 };
    static constexpr const char* kSecretEnvironmentVariable = kSigningSecretEnvironmentVariable;

    CoreServerSettings();

    // Members of the settings asset; unknown or malformed ones keep their defaults.
    static CoreServerSettings FromJson(const nlohmann::ordered_json& json);
    // content/settings/CoreServerSettings.json (defaults, with a logged error, when
    // absent), then the environment.
    static std::shared_ptr<CoreServerSettings> Load(const std::string& contentRoot);
    // Takes the plain secret from ORCHARD_SIGNING_SECRET when it is set.
    void ApplyEnvironment();

    // The selected server's base URL + entry point + ".php/": the selection of a
    // debug build, or the production one otherwise.
    std::string serverURL() const;
    // Every selection's base URL becomes this one (the game's --server, or the
    // local game server it started).
    void SetServerAddress(const std::string& baseUrl);
    // The deciphered signing secret; empty when none is configured or it cannot
    // be deciphered (then the error is logged once).
    const std::string& serverHash();
    // Whether requests can be signed; otherwise `problem` says why.
    bool HasUsableSecret(std::string* problem = nullptr);
    // The plain secret, overriding the stored one from now on.
    void SetPlainSecret(const std::string& secret);
    // Deciphers again on the next read of serverHash.
    void ClearDecryptedData() { hashAlreadyDecrypted = false; }

    const std::string& session() const { return _session; }
    void SetSession(const std::string& session);
    const std::string& S3URL() const { return _S3BucketURL; }
    const std::string& UserId() const { return _userId; }
    bool isCoreDebug() const { return _isCoreDebug; }
    bool AvoidSocialLinking() const { return isDebugBuild && _avoidSocialLinking; }
    bool ForceUserId() const { return false; }
    bool ForceRegister() const { return false; }
    bool forceLoadFromLogin() const { return false; }
    double requestTimeoutSeconds() const { return _requestTimeoutSeconds; }

    // The asset's members; a selection is read from its name only.
    template <typename V>
    void Visit(V& v) {
        v("serverList", serverList);
        SelectionMember(v, "selectedServer", _selectedServer);
        SelectionMember(v, "productionServer", _productionServer);
        v("S3BucketURL", _S3BucketURL);
        v("entryPoint", _entryPoint);
        v("serverHash", _serverHash);
        v("serverHashPassphrase", _serverHashPassphrase);
        v("forceLoadFromLogin", _forceLoadFromLogin);
        v("isCoreDebug", _isCoreDebug);
        v("forceUserId", _forceUserId);
        v("forceRegister", _forceRegister);
        v("avoidSocialLinking", _avoidSocialLinking);
        v("userId", _userId);
        v.Property(
            "requestTimeoutSeconds", [this] { return _requestTimeoutSeconds; },
            [this](double seconds) {
                if (seconds > 0) _requestTimeoutSeconds = seconds;
            });
    }

    // Known secrets (the session, the signing secret) are handed to it as they appear.
    void SetRedactor(std::shared_ptr<SecretRedactor> redactor);

    std::map<eSelectedServer, std::string> serverList;
    eSelectedServer _selectedServer = eSelectedServer::local;
    eSelectedServer _productionServer = eSelectedServer::local;
    std::string _S3BucketURL;
    std::string _entryPoint = "index";
    std::string _serverHash;            // enciphered, as StringCipher reads it
    std::string _serverHashPassphrase;  // its passphrase
    bool _forceLoadFromLogin = false, _isCoreDebug = false, _forceUserId = false, _forceRegister = false,
         _avoidSocialLinking = false;
    std::string _userId = "FAKE-ID";
    double _requestTimeoutSeconds = 30;
    // Whether this is a debug build; tests set it to check both selections.
    bool isDebugBuild = kDebugBuild;

#ifdef NDEBUG
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif

private:
    template <typename V>
    static void SelectionMember(V& v, const char* name, eSelectedServer& selection);

    std::string _session;
    std::string _decryptedServerHash;
    bool hashAlreadyDecrypted = false;
    bool decipherFailed_ = false;
    bool plainSecretGiven_ = false;
    std::string plainSecret_;
    std::shared_ptr<SecretRedactor> redactor_;
};

}  // namespace server

template <>
struct platform::EnumNames<server::CoreServerSettings::eSelectedServer> {
    static constexpr std::array<std::string_view, 3> names{"local", "development", "production"};
};

template <typename V>
void server::CoreServerSettings::SelectionMember(V& v, const char* name, eSelectedServer& selection) {
    v.Property(
        name, [&selection] { return std::string(platform::EnumName(selection)); },
        [&selection](const std::string& text) {
            if (auto named = platform::EnumFromName<eSelectedServer>(text)) selection = *named;
        });
}
