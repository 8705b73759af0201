#pragma once
// The scene the frame benchmarks draw: a map of four farms, each a field of
// crop rows, a belt, a kitchen, a silo, a truck and its depot, under a slanted
// camera, with a HUD (top bar, coin label, four buttons) over it.
#include <nlohmann/json.hpp>
#include <string>

namespace bench {

inline std::string FourFarmScene() {
    using json = nlohmann::ordered_json;
    auto shape = [](const std::string& name, const std::string& kind, json position, json size, const char* color) {
        return json{{"name", name},
                    {"position", position},
                    {"components", json::array({{{"type", "MeshShape"}, {"shape", kind}, {"size", size}, {"color", color}}})}};
    };
    json objects = json::array();
    objects.push_back({{"name", "MapCamera"},
                       {"position", {0, 40, -45}},
                       {"eulerAngles", {40, 0, 0}},
                       {"components", json::array({{{"type", "Camera"}, {"fieldOfView", 60}}})}});
    objects.push_back(shape("Ground", "plane", {0, 0, 0}, {200, 1, 200}, "#6FA84A"));
    for (int farm = 0; farm < 4; ++farm) {
        float x = static_cast<float>(farm % 2) * 30 - 15, z = static_cast<float>(farm / 2) * 30 - 15;
        std::string f = "Farm" + std::to_string(farm);
        json children = json::array();
        for (int row = 0; row < 6; ++row)
            for (int crop = 0; crop < 5; ++crop)
                children.push_back(shape(f + "Crop" + std::to_string(row * 5 + crop), "box",
                                         {crop * 2.0 - 4, 0.4, row * 2.0 - 5}, {1.2, 0.8, 1.2}, "#E3B33B"));
        children.push_back(shape(f + "Belt", "box", {8, 0.3, 0}, {1.5, 0.6, 14}, "#555555"));
        children.push_back(shape(f + "Kitchen", "box", {8, 2, 9}, {5, 4, 4}, "#B5533C"));
        children.push_back(shape(f + "Silo", "cylinder", {-8, 3, 8}, {3, 6, 3}, "#D9D9D9"));
        children.push_back(shape(f + "Truck", "box", {0, 1, 10}, {2, 2, 4}, "#2E86C1"));
        children.push_back(shape(f + "Depot", "box", {-8, 1.5, -8}, {4, 3, 4}, "#8E44AD"));
        objects.push_back({{"name", f}, {"position", {x, 0, z}}, {"children", children}});
    }
    auto panel = [](const std::string& name, json anchor, json position, json size, const char* sprite,
                    const char* color, const char* text) {
        json node{{"name", name},
                  {"components", json::array({{{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor},
                                               {"anchoredPosition", position}, {"sizeDelta", size}},
                                              {{"type", "Image"}, {"sprite", sprite}, {"color", color}}})}};
        node["children"] = json::array(
            {{{"name", "Text"},
              {"components", json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                           {"sizeDelta", {0, 0}}},
                                          {{"type", "Label"}, {"text", text}, {"raycastTarget", false}}})}}});
        return node;
    };
    json hud = json::array({panel("TopBar", {0.5, 1}, {0, -60}, {540, 120}, "hud_top_bar", "#1F3A93", "Coins 1,250")});
    for (int i = 0; i < 4; ++i)
        hud.push_back(panel("Button" + std::to_string(i), {0.5, 0}, {i * 130 - 195, 60}, {120, 80}, "btn", "#F39C12",
                            "GO"));
    objects.push_back({{"name", "Hud"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", hud}});
    return json{{"objects", objects}}.dump();
}

}  // namespace bench
