/*
 * Reads a text resource by resolving its relative path against this object's root through Content,
 * returning Content's optional unchanged.
 */
#include "platform/TextResources.h"

#include "platform/Content.h"

namespace platform {

std::optional<std::string> ContentTextResources::Load(const std::string& relativePath) {
    return Content::ReadText(root_, relativePath);
}

}  // namespace platform
