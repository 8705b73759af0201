#pragma once
// The layers of the tree, as the includes show them. Every source area may
// include only itself and the areas below it, in this order:
//
//   platform, kernel, data, presentation, server, modules, liveops, services,
//   game, world, screens, devtools
//
// and besides:
//   src/platform/sdl/      the window backend; only the game's executable includes it,
//                          and only it includes SDL, OpenGL or Dear ImGui headers
//   src/server/protocol/   what the client and orchard-server share (result codes,
//                          request signing); it includes only the platform
//   server/, app/orchard-server/
//                          orchard-server: only the platform and the protocol
//   app/orchard/           the game's composition root: everything
//   fuzz/server_*          the fuzz targets of orchard-server: as orchard-server
//   fuzz/                  the other fuzz targets: any area, but not the window backend
//
// An include is a line `#include "area/..."`; includes of files beside the
// includer and of system headers are read only for the SDL, OpenGL and Dear
// ImGui rule.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file;  // relative to the root, with forward slashes
    int line = 0;
    std::string include;
    std::string rule;  // why it may not: "kernel may not include game (a later layer)"
};

// The unit a file of the tree belongs to ("platform", "platform/sdl", "server/protocol",
// "orchard-server", "app", "fuzz", an area name), or "" for a file outside the checked folders.
std::string UnitOfFile(const std::string& relativePath);

// Why `unit` may not include `include` (as written between the quotes or angle
// brackets; `system` for the angle form), or "" when it may.
std::string CheckInclude(const std::string& unit, const std::string& include, bool system);

// Every include of the .h and .cpp files under root/src, root/app, root/server and root/fuzz
// that crosses the layers the wrong way, in path and line order.
std::vector<Violation> FindViolations(const std::filesystem::path& root);

std::string ToText(const Violation& violation);

}  // namespace layers
