#pragma once
// The stats panel ("StatsPopup"): a few figures of the first farm (product
// value, transport capacity, extraction, products) and of the whole game
// (birds caught, lifetime earnings, prestiges), each a StatWidget with its
// label (sheet "UI", the stat's name in upper case + "_STAT"), icon and value,
// refreshed when the panel shows and then every frame. Before the first farm
// exists the values stay as they were. It is a popup: opened from the
// settings popup it stands above it, over the HUD, and closing it (its close
// button, the back key, a tap beside it) leaves the settings where they were.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "presentation/assets/IAssetProvider.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

class FarmSystem;
class GameController;
class GameDynamicModel;

class StatWidget : public platform::Component, public kernel::IInjectable {
public:
    enum class Stat { ProductValue = 0, VehicleCapacity, Extraction, ProductSold, Birds, LifetimeEarning, PrestigeMade };

    platform::Ref<platform::Label> _statLabel;
    platform::Ref<platform::Label> _valueLabel;
    platform::Ref<platform::Image> _icon;
    Stat _stat = Stat::ProductValue;
    std::shared_ptr<presentation::IAssetProvider> _assetProvider;
    std::shared_ptr<GameDynamicModel> _gameDynamicModel;
    FarmSystem* _farmSystem = nullptr;
    GameController* _gameController = nullptr;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    void RefreshStat();
    void RefreshIcon();
    void RefreshValue();
    // "PRODUCTVALUE_STAT" and the like.
    static std::string LabelKey(Stat stat);
    // The stat's icon sprite; empty for none.
    static std::string IconOf(Stat stat);
    // "ProductValue" and the like; false for other names.
    static bool ParseStat(const std::string& name, Stat& stat);
};

class StatsPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "StatsPopup";

    std::vector<platform::Ref<StatWidget>> _statWidgets;

    void Deserialize(platform::SceneFields& fields) override;
    void OnInAnimationStart() override { RefreshAll(); }
    void Update() override;
    void RefreshAll();
};

}  // namespace quorvanta
