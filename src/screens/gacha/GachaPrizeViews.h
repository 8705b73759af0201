#pragma once
// The views of one prize in the prize panel (GachaPanel.h). A view keeps its
// prize and shows it in three steps, run in this order by Show:
//
//   view->Setup(prize);   // keeps the prize and shows it
//
// IconGachaView: an icon and the amount of a resource prize; the icon is the
// sprite of the built-in object template named the prize's json + "Icon"
// (its SpriteRenderer's sprite), and a highlighted prize tints the image.
// CharacterGachaView: a copy of the built-in object template named the
// prize's json, placed under the view; no amount, no highlight.
#include "data/GachaRecords.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"

namespace corebase {

class GachaPrizeView : public platform::Component {
public:
    GachaPrizesModel model;

    virtual void Setup(const GachaPrizesModel& prize);
    // Names as the framework spells them.
    virtual void SettupJson() {}
    virtual void SetupValue() {}
    virtual void SetupHighlitght() {}
    void Show();
};

class IconGachaView : public GachaPrizeView {
public:
    platform::Ref<platform::Image> imgHolder;
    std::string icon;  // the sprite shown; empty until a prize names one
    platform::Color highlightColor{1, 0.84f, 0.25f, 1};
    platform::Ref<platform::Label> valueText;

    void Deserialize(platform::SceneFields& fields) override;
    void SettupJson() override;
    void SetupValue() override;
    void SetupHighlitght() override;
};

class CharacterGachaView : public GachaPrizeView {
public:
    // The copy of the character's template, under this view; null before one is made.
    platform::GameObject* character() const { return character_.Get(); }

    void SettupJson() override;

private:
    platform::Ref<platform::GameObject> character_;
};

}  // namespace corebase
