/*
 * Serves text resources from disk through Content::ReadText, inheriting its refusal of "..".
 */
#include "platform/assets/TextResources.h"

#include "platform/assets/Content.h"

namespace platform {

std::optional<std::string> ContentTextResources::Load(const std::string& relativePath) {
    return Content::ReadText(root_, relativePath);
}

}  // namespace platform
