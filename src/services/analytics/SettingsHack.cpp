/*
 * Loads the analytics settings of a scene component from the asset its "settings" field names.
 */
#include "services/analytics/SettingsHack.h"

#include "platform/scene/SceneFields.h"

namespace services {

void SettingsHack::Deserialize(platform::SceneFields& fields) {
    settings = AnalyticsSettings::Load(fields.String("settings"));
}

}  // namespace services
