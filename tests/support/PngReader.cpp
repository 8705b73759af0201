/*
 * Decodes a PNG held in memory into RGBA pixels and answers questions about them. ReadPng loads
 * the whole file and hands its bytes to DecodePng, which walks the chunks, gathers the compressed
 * data, inflates it in one go and strips the filter byte off each row. Each refusal goes through
 * Fail, so a caller gets either a whole image or nothing plus a reason.
 */
#include "PngReader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <unordered_set>

namespace testsupport {
namespace {

// Reads big-endian, as PNG stores its numbers: bytes 00 00 01 02 give 258. The caller must have
// checked that four bytes remain.
uint32_t Uint32At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

std::optional<platform::RgbaImage> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<platform::RgbaImage> DecodePng(const std::vector<uint8_t>& b, std::string* error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return Fail(error, "no PNG signature");
    platform::RgbaImage image;
    std::vector<uint8_t> compressed;
    bool ended = false;
    for (size_t at = 8; at < b.size() && !ended;) {
        // Twelve bytes frame a chunk even when it holds no data: length, type and CRC, four each.
        if (at + 12 > b.size()) return Fail(error, "truncated chunk");
        uint32_t length = Uint32At(b, at);
        if (at + 12 + length > b.size()) return Fail(error, "truncated chunk");
        std::string type(b.begin() + static_cast<std::ptrdiff_t>(at + 4), b.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The CRC covers the type and the data but not the length field, hence the start at +4 and
        // the 4 extra bytes.
        uLong crc = crc32(0L, b.data() + at + 4, length + 4);
        if (crc != Uint32At(b, at + 8 + length)) return Fail(error, "bad CRC in " + type);
        const size_t data = at + 8;
        if (type == "IHDR") {
            if (length != 13) return Fail(error, "bad IHDR");
            image.width = static_cast<int>(Uint32At(b, data));
            image.height = static_cast<int>(Uint32At(b, data + 4));
            if (b[data + 8] != 8 || b[data + 9] != 6 || b[data + 12] != 0) return Fail(error, "not 8-bit RGBA");
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            compressed.insert(compressed.end(), b.begin() + static_cast<std::ptrdiff_t>(data),
                              b.begin() + static_cast<std::ptrdiff_t>(data + length));
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || image.width <= 0 || image.height <= 0) return Fail(error, "no IHDR or IEND");
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Each row carries one filter byte before its pixels: a 2x3 image needs (8 + 1) * 3 = 27
    // bytes.
    std::vector<uint8_t> raw((row + 1) * static_cast<size_t>(image.height));
    uLongf size = static_cast<uLongf>(raw.size());
    // A stream that is too short still inflates with Z_OK, so the size written back is compared as
    // well.
    if (uncompress(raw.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        size != raw.size())
        return Fail(error, "pixel data does not inflate to the image size");
    for (int y = 0; y < image.height; ++y) {
        auto start = raw.begin() + static_cast<std::ptrdiff_t>((row + 1) * static_cast<size_t>(y));
        // Filter 0 means the bytes are stored as they are; the other filters would have to be
        // undone, so they are refused.
        if (*start != 0) return Fail(error, "row filtered");
        image.pixels.insert(image.pixels.end(), start + 1, start + 1 + static_cast<std::ptrdiff_t>(row));
    }
    return image;
}

std::optional<platform::RgbaImage> ReadPng(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, error);
}

uint32_t PixelAt(const platform::RgbaImage& image, int x, int y) {
    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

// Alpha is left out of the key, so pixels that differ only in alpha count as one colour.
size_t DistinctColours(const platform::RgbaImage& image) {
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        seen.insert(static_cast<uint32_t>(image.pixels[i]) << 16 | static_cast<uint32_t>(image.pixels[i + 1]) << 8 |
                    image.pixels[i + 2]);
    return seen.size();
}

}  // namespace testsupport
