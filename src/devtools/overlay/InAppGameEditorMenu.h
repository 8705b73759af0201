#pragma once
// The overlay's "InApp" page: starts purchases directly and shows their
// state, in three sections: "Skus", the store's product ids bought through
// the native store layer; "InApps", the static data's real-money packs
// through the in-app purchase system; "InGames", the static data's goods
// bought with premium currency through the in-game purchase system. Each
// section shows its system's last result; each purchase started here writes
// its result to the log.
#include <memory>
#include <string>

#include "devtools/overlay/IGameEditorMenu.h"
#include "platform/math/Vector2.h"

namespace corebase {
class IGameStaticModel;
class INativeInAppSystem;
enum class PURCHASE_RESULT;
}  // namespace corebase
namespace kernel {
class DiContainer;
}
namespace services {
class IInAppSystem;
class IInGameSystem;
}  // namespace services

namespace devtools {

class InAppGameEditorMenu : public IGameEditorMenu, public GameEditorMenuInstance<InAppGameEditorMenu> {
public:
    std::string name() const override { return "InApp"; }
    bool showInMenuBar() const override { return true; }
    void Enable() override;
    void Disable() override;
    void DrawEditor() override;
    void DrawGizmos() override {}

    // The result line of a section ("Native InApp", "InApp", "InGame"); empty for none.
    static std::string ResultText(const std::string& system, corebase::PURCHASE_RESULT result);

private:
    void DrawSkus();
    void DrawInApps();
    void DrawInGames();

    platform::Vector2 _inAppServerScrollViewPos;
    std::shared_ptr<kernel::DiContainer> _container;
    std::shared_ptr<corebase::IGameStaticModel> _gameData;
    std::shared_ptr<corebase::INativeInAppSystem> _nativeInAppSystem;
    std::shared_ptr<services::IInAppSystem> _inAppSystem;
    std::shared_ptr<services::IInGameSystem> _inGameSystem;
    bool _skusCollapsibleOpen = false;
    bool _inAppsCollapsibleOpen = false;
    bool _inGamesCollapsibleOpen = false;
};

}  // namespace devtools
