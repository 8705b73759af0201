#pragma once
// The request signature and the secret it is made with, as the game signs its
// requests and orchard-server checks them: "data2" of a request is the
// lowercase hexadecimal MD5 of the exact "data" text followed by the secret.
//
// The secret is kept in the server settings asset ("serverHash", enciphered as
// StringCipher reads it, with its "serverHashPassphrase"); the environment
// variable ORCHARD_SIGNING_SECRET, when set, gives the plain secret instead
// (local runs and tests), for the game and the local server alike.
#include <string>
#include <string_view>

namespace server {

inline constexpr const char* kSigningSecretEnvironmentVariable = "ORCHARD_SIGNING_SECRET";
// Why there is no secret to sign with.
inline constexpr const char* kUndecipherableSigningSecret = "the signing secret cannot be deciphered";
std::string NoSigningSecretProblem();

std::string SignRequest(std::string_view data, std::string_view secret);
// Whether the signature is SignRequest of the data exactly (case matters).
bool CheckRequestSignature(std::string_view data, std::string_view signature, std::string_view secret);

// The plain secret of ORCHARD_SIGNING_SECRET, or "" when it is not set.
std::string SigningSecretFromEnvironment();

// The secret the game signs with, read as the game reads it: the environment's,
// else the settings asset's under `contentRoot` deciphered. Empty, with the
// reason in `problem`, when there is none or it cannot be deciphered (then the
// cipher's error is logged).
std::string LoadSigningSecret(const std::string& contentRoot, std::string* problem);

}  // namespace server
