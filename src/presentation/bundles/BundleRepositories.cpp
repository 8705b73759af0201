/*
 * Keeps one shared repository per bundle name. The lookups go through Find, so an unknown name
 * gives null, false or a progress of 0 instead of an error. Creating a repository downloads
 * nothing, and it counts as initialized only after its own download has succeeded.
 */
#include "presentation/bundles/BundleRepositories.h"

namespace presentation {

BundleRepository* BundleRepositories::Find(const std::string& name) const {
    auto it = bundles.find(name);
    return it == bundles.end() ? nullptr : it->second.get();
}

std::shared_ptr<BundleRepository> BundleRepositories::CreateNewBundleRepositoryWithConfig(const RepositoryConfig& config) {
    // A taken name gives null, not the existing repository, and leaves that one untouched.
    if (bundles.count(config.bundleName)) return nullptr;
    auto repository = std::make_shared<BundleRepository>(config);
    bundles.emplace(config.bundleName, repository);
    return repository;
}

bool BundleRepositories::IsRepositoryInitializated(const std::string& name) const {
    auto* repository = name.empty() ? nullptr : Find(name);
    return repository && repository->Initialized();
}

// Only the map's share is dropped: a running download holds its own shared pointer and goes on to
// its end.
bool BundleRepositories::UnloadRepository(const std::string& name) { return bundles.erase(name) != 0; }

platform::GameObject* BundleRepositories::GetResourceFromBundle(const std::string& bundleName,
                                                                const std::string& resourceName) {
    auto* repository = Find(bundleName);
    return repository ? repository->GetResourceByName(resourceName) : nullptr;
}

void BundleRepositories::FreeBundleResourcesByName(const std::string& bundleName) {
    if (auto* repository = Find(bundleName)) repository->FreeResources();
}

void BundleRepositories::FreeBundlesResources() {
    for (auto& [name, repository] : bundles) repository->FreeResources();
}

// The result is also 0 once a download has ended, so 0 alone does not mean that it has yet to
// start.
float BundleRepositories::GetBundleProgress(const std::string& bundleName) const {
    auto* repository = Find(bundleName);
    return repository ? repository->Progress() : 0.0f;
}

}  // namespace presentation
