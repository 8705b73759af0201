/*
 * Supplies the fallback JSON service and the warnings for null data.
 */
#include "data/DataMaps.h"

#include "kernel/json/JsonSystem.h"
#include "platform/core/Log.h"

namespace corebase {

kernel::IJsonSystem& JsonOrPlain(kernel::IJsonSystem* json) {
    // Built on the first call, even when json is given, then shared by every later caller that
    // passes null.
    static kernel::JsonSystem plain;
    return json ? *json : plain;
}

void LogNullMember(const std::string& name) {
    platform::Log::Warning("#GameData# Member " + name + " is null; left as it was");
}

void LogNullEntry(const std::string& name, const std::string& id) {
    platform::Log::Warning("#GameData# Entry " + id + " of " + name + " is null; left as it was");
}

}  // namespace corebase
