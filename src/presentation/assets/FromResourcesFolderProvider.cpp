/*
 * Asks the platform's built-in resources first and falls back to the next link, if one was given.
 * Neither closeBundle nor cleanType affects a resource found here; they are only passed on.
 */
#include "presentation/assets/FromResourcesFolderProvider.h"

#include "platform/assets/Resources.h"

namespace presentation {

platform::Object* FromResourcesFolderProvider::ProvideResourceByName(const platform::AssetType& type,
                                                                     const std::string& name, bool closeBundle,
                                                                     CleanType cleanType) {
    if (platform::Object* found = platform::Resources::Current().Load(name, type)) return found;
    return AssetProvider::ProvideResourceByName(type, name, closeBundle, cleanType);
}

}  // namespace presentation
