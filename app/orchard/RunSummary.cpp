/*
 * Keeps a running count of products sold per farm and formats it with the game's own totals. Count
 * runs in the Tweens phase of each frame, finds the controller on its own and adds to sold_. Line
 * only reads that state, so it reports a game as not started until Count has found a controller
 * that has a model.
 */
#include "RunSummary.h"

#include <algorithm>

#include "game/model/FarmSystem.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace orchard {

namespace {

// The invariant culture keeps the text the same under any player locale: 1234.5 gives "1234.50".
std::string Fixed(double value) {
    return platform::NumberFormat::Format(value, "F2", platform::CultureInfo::InvariantCulture().numberFormat);
}

}  // namespace

RunSummary::RunSummary(platform::Engine& engine) : engine_(engine) {
    frameCallback_ = engine_.AddFrameCallback(platform::Engine::FramePhase::Tweens, [this] { Count(); });
}

RunSummary::~RunSummary() { engine_.RemoveFrameCallback(frameCallback_); }

// Each farm's products sold this frame, as the farm system sells them.
void RunSummary::Count() {
    if (!controller_) {
        auto found = engine_.FindObjectsOfType<quorvanta::GameController>();
        if (found.empty()) return;
        controller_ = found.front();
    }
    quorvanta::GameController* game = controller_.Get();
    quorvanta::FarmSystem* farms = game->collaborators().farmSystem;
    if (!game->isEnabled || game->isDebugPaused || !farms) return;
    const float dt = engine_.deltaTime();
    for (const auto& farm : farms->modelManager.models) {
        // Sales are limited by the smallest of production, vehicles and trucks. With 50 produced,
        // vehicles for 40 and trucks for 60, the rate is 40 per second, so a frame of 0.5 s adds
        // 20.
        const double transport = std::min(farm->vehicleCapacity, farm->truckFruitCapacity());
        sold_[farm->id()] += std::min(farm->dynamicModel->fruitsProduced, transport) * dt;
    }
}

std::string RunSummary::Line() const {
    quorvanta::GameController* game = controller_.Get();
    if (!game || !game->model) return "orchard: the game was not started";
    const quorvanta::GameModel& model = *game->model;
    std::string text = "orchard: money " + Fixed(model.currentMoney) + ", earnings " + Fixed(model.moneyEarnings) +
                       "/s, products sold " + Fixed(model.totalProductSold);
    if (quorvanta::FarmSystem* farms = game->collaborators().farmSystem) {
        for (const auto& farm : farms->modelManager.models) {
            // Uses find because a const method cannot insert; a farm that was never counted shows
            // 0.00.
            auto it = sold_.find(farm->id());
            text += "; farm " + std::to_string(farm->id()) + " " + farm->templateId() + ": " + Fixed(farm->plants()) +
                    " plants, " + Fixed(it == sold_.end() ? 0 : it->second) + " products sold in this run";
        }
    }
    return text;
}

}  // namespace orchard
