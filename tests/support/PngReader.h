#pragma once
// Reads back the PNG files the game writes (8-bit RGBA, unfiltered rows), for
// tests: checks the signature, every chunk's CRC and the pixel data.
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/PngWriter.h"

namespace testsupport {

// Nothing, with `error` set, for a file that is not such a PNG.
std::optional<platform::RgbaImage> DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
std::optional<platform::RgbaImage> ReadPng(const std::string& path, std::string* error = nullptr);

// The pixel at (x, y), rows from the top, as 0xRRGGBB.
uint32_t PixelAt(const platform::RgbaImage& image, int x, int y);
// How many different colours the image holds.
size_t DistinctColours(const platform::RgbaImage& image);

}  // namespace testsupport
