#pragma once
// An arena definition of the static game data.
#include <string>

namespace corebase {

struct ArenaStaticModel {
    std::string id;
    int min_elo = 0;
    int max_elo = 0;
    std::string gacha_on_win;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("min_elo", min_elo);
        v("max_elo", max_elo);
        v("gacha_on_win", gacha_on_win);
    }
};

}  // namespace corebase
