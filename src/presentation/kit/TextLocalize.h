#pragma once
// A text that localises itself when it starts and at every language switch:
// empty without a key, the key's text in the default sheet without a sheet,
// else the key's text in the sheet.
#include <string>

#include "platform/scene/Component.h"
#include "platform/text/LanguageCode.h"
#include "platform/text/Localization.h"

namespace presentation {

class TextLocalize : public platform::Component {
public:
    std::string key;
    std::string sheet;

    void Deserialize(platform::SceneFields& fields) override;
    void Start() override;
    void OnDestroy() override { subscription_.Reset(); }

    void SwitchLanguage(platform::LanguageCode code);
    void Localize();

private:
    platform::LanguageSubscription subscription_;
};

}  // namespace presentation
