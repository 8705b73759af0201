#pragma once
// Bundle repositories by bundle name.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/bundles/BundleRepository.h"

namespace presentation {

class BundleRepositories {
public:
    std::map<std::string, std::shared_ptr<BundleRepository>> bundles;

    // A new repository, not yet downloaded; none when one of that name exists.
    std::shared_ptr<BundleRepository> CreateNewBundleRepositoryWithConfig(const RepositoryConfig& config);
    bool IsRepositoryInitializated(const std::string& name) const;
    // Forgets the repository (its bundle stays loaded); whether it was there.
    bool UnloadRepository(const std::string& name);

    platform::GameObject* GetResourceFromBundle(const std::string& bundleName, const std::string& resourceName);
    template <typename T>
    T* GetResourceFromBundle(const std::string& bundleName, const std::string& resourceName) {
        auto* repository = Find(bundleName);
        return repository ? repository->GetResourceByType<T>(resourceName) : nullptr;
    }
    template <typename T>
    std::optional<std::vector<T*>> GetResourcesFromBundle(const std::string& bundleName) {
        auto* repository = Find(bundleName);
        return repository ? repository->GetResourcesByType<T>() : std::nullopt;
    }
    // The templates of a downloaded repository that have a T, in bundle order; empty otherwise.
    template <typename T>
    std::vector<platform::GameObject*> GetResourcesFromBundleWithComponent(const std::string& bundleName) {
        std::vector<platform::GameObject*> out;
        auto* repository = Find(bundleName);
        if (!repository || !repository->Initialized()) return out;
        for (auto* t : repository->GetResourcesByType<platform::GameObject>().value_or(std::vector<platform::GameObject*>{}))
            if (t->GetComponent<T>()) out.push_back(t);
        return out;
    }
    void FreeBundleResourcesByName(const std::string& bundleName);
    void FreeBundlesResources();
    float GetBundleProgress(const std::string& bundleName) const;

private:
    BundleRepository* Find(const std::string& name) const;
};

}  // namespace presentation
