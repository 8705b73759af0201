#pragma once
// A scene component that carries an analytics settings asset of its own
// (field "settings"): in the editor or a debug build, the analytics installer
// binds it in place of the installer's asset, so development runs can report
// while release builds keep theirs.
#include <memory>

#include "platform/scene/Component.h"
#include "services/analytics/AnalyticsSettings.h"

namespace services {

class SettingsHack : public platform::Component {
public:
    std::shared_ptr<AnalyticsSettings> settings;
    void Deserialize(platform::SceneFields& fields) override;
};

}  // namespace services
