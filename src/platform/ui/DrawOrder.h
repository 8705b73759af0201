#pragma once
// The order the UI tree is drawn in, bottom first: lower canvas sorting order
// first, then the earlier loaded scene (objects kept across loads last), then
// the hierarchy (parents before their children, earlier siblings before later
// ones). Hit tests walk it from the top.
#include <vector>

namespace platform {

class Engine;
class Graphic;

// Every graphic of the engine's loaded scenes, enabled or not, bottom first.
std::vector<Graphic*> GraphicsInDrawOrder(Engine& engine);

}  // namespace platform
