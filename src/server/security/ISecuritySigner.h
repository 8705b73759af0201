#pragma once
// Signs request payloads: "data2" is Sign of the exact "data" text.
#include <string>

namespace server {

class ISecuritySigner {
public:
    virtual ~ISecuritySigner() = default;
    // Lowercase hexadecimal MD5 of the text followed by the signing secret.
    virtual std::string Sign(const std::string& text) = 0;
    // Sign of the text equals the signature exactly (case matters).
    virtual bool Check(const std::string& text, const std::string& signature) = 0;
    // Lowercase hexadecimal MD5 of the text alone.
    virtual std::string Md5(const std::string& text) = 0;
    // Whether there is a secret to sign with; a request is never sent without
    // one. Otherwise `problem` says why.
    virtual bool CanSign(std::string* problem = nullptr) = 0;
};

}  // namespace server
