/*
 * Ties one path-named AssetFolder to the current engine's content root, as an engine service.
 */
#include "platform/assets/Resources.h"

#include "platform/core/Engine.h"

namespace platform {

Resources::Resources() : folder_(Engine::Current().contentRoot(), AssetFolder::Naming::Paths, "the built-in resources") {}

Resources& Resources::Current() { return Engine::Current().Service<Resources>(); }

}  // namespace platform
