/*
 * Encodes RGBA pixels as a PNG in memory and saves it to disk. Encode checks the image, puts a
 * filter byte before each row, deflates the result and wraps it in chunks that carry their own
 * length and checksum. Write encodes first, so a bad image throws before a file is touched, while
 * file errors are logged and returned as false.
 */
#include "platform/graphics/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Most significant byte first, as PNG requires: 800 (0x320) becomes 00 00 03 20.
void PutUint32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
    PutUint32(out, static_cast<uint32_t>(data.size()));
    // An index, not a pointer, because the inserts below may reallocate the buffer.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum starts at the type, leaving out the four length bytes before it.
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutUint32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
    // compressBound gives the worst-case size; compress2 then sets `size` to the bytes really
    // written, and the buffer is cut to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("PNG pixel data could not be compressed");
    out.resize(size);
    return out;
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const RgbaImage& image) {
    // The sign checks come first, so the casts to size_t never see a negative number; multiplying
    // as size_t avoids int overflow.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        throw std::invalid_argument("PngWriter::Encode needs a positive size and width x height x 4 bytes of pixels");

    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    // One extra byte per row for the filter: a 2 x 2 image has 8-byte rows and needs (8 + 1) * 2 =
    // 18 bytes.
    raw.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutUint32(header, static_cast<uint32_t>(image.width));
    PutUint32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Deflate(raw));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const RgbaImage& image) {
    std::vector<uint8_t> bytes = Encode(image);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors of buffered writes before the check; a failed open is caught
        // there too.
        out.flush();
        if (!out) {
            Log::Error("PNG '" + path + "' could not be written");
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The block above has closed the stream by now, so the complete file is what gets renamed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("PNG '" + path + "' could not be written");
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
