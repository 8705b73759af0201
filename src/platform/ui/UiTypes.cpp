/*
 * Reads points and colours from raw scene JSON, checking type and length before converting, so a
 * malformed value gives the caller's fallback. A bad point does so silently.
 */
#include "platform/ui/UiTypes.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace platform {


namespace ui_fields {

Vector2 ReadVector2(const SceneFields& fields, const std::string& key, Vector2 fallback) {
    const auto* v = fields.Raw(key);
    if (!v || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return fallback;
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Color ReadColor(const SceneFields& fields, const std::string& key, Color fallback) {
    const auto* v = fields.Raw(key);
    if (!v || v->is_null()) return fallback;
    // Parsing writes into a copy, so a failed attempt cannot alter the fallback.
    Color out = fallback;
    if (v->is_string() && Color::FromHex(v->get<std::string>(), out)) return out;
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Alpha starts at 1 for the three-number form: [1, 0.8, 0] gives an opaque colour. One
        // entry that is not a number rejects the whole array.
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < v->size(); ++i) {
            ok = ok && (*v)[i].is_number();
            if (ok) c[i] = (*v)[i].get<float>();
        }
        if (ok) return {c[0], c[1], c[2], c[3]};
    }
    Log::Error("Colour field '" + key + "' is not \"#RRGGBB[AA]\" or [r, g, b, a]: " + v->dump());
    return fallback;
}

}  // namespace ui_fields
}  // namespace platform
