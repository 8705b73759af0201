#include "TestSupport.h"

#include <cstdlib>

namespace testsupport {

std::string ContentRoot() {
    if (const char* root = std::getenv("ORCHARD_CONTENT")) return root;
    return "content";
}

}  // namespace testsupport
