/*
 * Lets a caller start a sign-in and learn the outcome through one of two callbacks: the user id on
 * success, an explanatory text on failure. The state can also be queried afterwards.
 */
#pragma once
// The platform's games service sign-in, behind one contract.
#include <functional>
#include <optional>
#include <string>

namespace server {

class IAuthenticationSystem {
public:
    using OnSuccess = std::function<void(const std::string& userId)>;
    using OnError = std::function<void(const std::string& info)>;
    virtual ~IAuthenticationSystem() = default;
    virtual std::string SocialNetworkName() const = 0;
    virtual void Authenticate(OnSuccess onSuccess, OnError onError) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Empty when nobody is signed in.
    virtual std::optional<std::string> GetUserId() const = 0;
    virtual void SignOff() = 0;
};

}  // namespace server
