/*
 * Loads a regular and a bold font at a fixed list of sizes into the ImGui atlas, then picks the
 * one that suits a requested pixel height. Picking gives null until loading has fully succeeded.
 */
#include "platform/sdl/FontSet.h"

#include <imgui.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Latin with its supplement (the multiplication sign among it), the dashes,
// quotes, bullet and ellipsis, the euro, the two triangles of the debug
// overlay's sections and the check mark.
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0x25B7, 0x25B7, 0x25BC, 0x25BC, 0x2713, 0x2713, 0};

}  // namespace

bool FontSet::Load(ImFontAtlas& atlas, const std::string& folder) {
    const std::string regular = folder + kRegular, bold = folder + kBold;
    // With the error code overload a bad folder ends in false, not in an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(regular, error) || !std::filesystem::is_regular_file(bold, error)) {
        Log::Warning("Window backend: DejaVu Sans is not in " + folder +
                     " (Debian's fonts-dejavu-core); texts use the built-in font");
        return false;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        // The glyph list holds pairs of first and last character, ended by 0. ImGui keeps the
        // pointer, so the array has to be static.
        regular_[i] = atlas.AddFontFromFileTTF(regular.c_str(), kSizes[i], &config, kGlyphs);
        bold_[i] = atlas.AddFontFromFileTTF(bold.c_str(), kSizes[i], &config, kGlyphs);
        if (!regular_[i] || !bold_[i]) {
            Log::Warning("Window backend: DejaVu Sans could not be read from " + folder);
            // One failed size drops them all, so no half-filled set remains.
            regular_ = {};
            bold_ = {};
            return false;
        }
    }
    loaded_ = true;
    return true;
}

ImFont* FontSet::Pick(float pixels, bool bold) const {
    if (!loaded_) return nullptr;
    const auto& fonts = bold ? bold_ : regular_;
    // Takes the first size that is large enough, which needs kSizes in ascending order. With sizes
    // 14, 18 and 24, a request for 16 gives 18 and one for 30 gives 24.
    for (size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i] >= pixels) return fonts[i];
    return fonts.back();
}

}  // namespace platform
