#pragma once
// Writes images as PNG files: 8-bit RGBA, not interlaced, each row unfiltered,
// the pixel data deflated with zlib.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Pixels row by row from the top, four bytes (red, green, blue, alpha) each.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class PngWriter {
public:
    // The file's bytes. The image must hold width x height x 4 bytes and have
    // a positive size (std::invalid_argument otherwise).
    static std::vector<uint8_t> Encode(const RgbaImage& image);
    // Through a temporary file renamed over `path`; false (logged) when it can't be written.
    static bool Write(const std::string& path, const RgbaImage& image);
};

}  // namespace platform
