#include "data/DataMaps.h"

#include "platform/Log.h"

namespace corebase {

void LogNullMember(const std::string& name) {
    platform::Log::Warning("#GameData# Member " + name + " is null; left as it was");
}

void LogNullEntry(const std::string& name, const std::string& id) {
    platform::Log::Warning("#GameData# Entry " + id + " of " + name + " is null; left as it was");
}

}  // namespace corebase
