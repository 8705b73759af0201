#pragma once
// Room production: a room is a building instance of the buildings rules
// engine whose staffed workers add to what it produces. The engine produces
// as usual; the workers then add floor(sum of their boost factors × what was
// just produced), as far as the room's storage takes it.
//
//   std::vector<std::shared_ptr<Worker>> staff = {std::make_shared<Worker>("hero_1", 0.1)};
//   int added = RoomOperations::ProduceResources(&engine, std::string("kitchen_1"), &staff);
//
// Each returns the growth of the room's store, bonus included: 0 without an
// engine, an id or a worker list (an empty list is a list), -1 for an
// instance or template the engine does not have, 0 while the room is being
// built. The bonus is not written into the engine's record and moves no time
// credit: production that did not fit stays as credit, bonus that did not
// fit is lost.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/characters/Worker.h"

namespace corebase {

class BuildingsController;

class RoomOperations {
public:
    using Workers = std::vector<std::shared_ptr<Worker>>;

    RoomOperations() = delete;

    // For rooms whose template produces when full.
    static int ProduceResources(BuildingsController* engine, const std::optional<std::string>& building,
                                const Workers* workers);
    static int ProduceResourcesClient(BuildingsController* engine, const std::optional<std::string>& building,
                                      const std::vector<Worker>& workers);
    // For the others, capped by the wallet's stock.
    static int ProduceResourcesCombined(BuildingsController* engine, const std::optional<std::string>& building,
                                        const Workers* workers);
    static int ProduceResourcesCombinedClient(BuildingsController* engine,
                                              const std::optional<std::string>& building,
                                              const std::vector<Worker>& workers);
};

}  // namespace corebase
