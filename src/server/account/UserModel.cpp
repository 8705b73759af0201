/*
 * Merges server amounts into the account's observables and reads them back; both look names up
 * with find, so reading an unknown name does not add an entry.
 */
#include "server/account/UserModel.h"

namespace server {

void UserModel::SetResources(const std::map<std::string, int32_t>& incoming) {
    for (const auto& [name, amount] : incoming) {
        auto it = _resources.find(name);
        if (it != _resources.end()) it->second.SetValue(amount);
        else _resources.emplace(name, platform::IntReactiveProperty(amount));
    }
}

int32_t UserModel::ResourceAmount(const std::string& name) const {
    auto it = _resources.find(name);
    return it == _resources.end() ? 0 : it->second.Value();
}

}  // namespace server
