#pragma once
// What the account asks of the buildings system: the premium-currency price
// of an amount of a resource, as the resource wallet converts it. The
// buildings module binds its system behind this at start-up.
#include <cstdint>
#include <string>

namespace server {

class IBuildingSystem {
public:
    virtual ~IBuildingSystem() = default;
    virtual int32_t GetPremiumForResource(const std::string& resource, int32_t amount) = 0;
};

}  // namespace server
