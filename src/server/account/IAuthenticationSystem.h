#pragma once
// The platform's games service sign-in, behind one contract.
#include <functional>
#include <optional>
#include <string>

namespace server {

class IAuthenticationSystem {
public:
    using SuccessAction = std::function<void(const std::string& userId)>;
    using ErrorAction = std::function<void(const std::string& info)>;
    static constexpr const char* kHasBeenAuthenticated = "HasBeenAuthenticated";

    virtual ~IAuthenticationSystem() = default;
    virtual std::string SocialNetworkName() const = 0;
    // Either action may be empty; those of the last call replace earlier ones.
    virtual void Authenticate(SuccessAction onSuccess, ErrorAction onError) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::optional<std::string> GetUserId() const = 0;
    virtual void SignOff() = 0;
};

}  // namespace server
