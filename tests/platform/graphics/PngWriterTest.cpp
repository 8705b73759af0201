/*
 * Checks the PNG writer by reading its output back with a separate test reader. Encode turns an
 * RGBA image into bytes and throws on a size mismatch, while Write puts them in a file and reports
 * failure through its result and the log.
 */
#include "platform/graphics/PngWriter.h"

#include <filesystem>
#include <stdexcept>

#include "PngReader.h"
#include "TestSupport.h"

using namespace platform;

namespace {

// Each channel follows its own formula, so swapped channels, rows or columns show up as
// differences: pixel (2, 1) is 80, 60, 3, 253.
RgbaImage Gradient(int width, int height) {
    RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(), {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                                     static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x)});
    return image;
}

}  // namespace

TEST(PngWriterTest, EncodesAnRgbaImageThatReadsBackPixelForPixel) {
    // One single pixel, one wide image and one tall one, so mixing up width and height cannot go
    // unnoticed.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{3, 4}}) {
        RgbaImage image = Gradient(w, h);
        std::vector<uint8_t> bytes = PngWriter::Encode(image);
        std::string error;
        auto decoded = testsupport::DecodePng(bytes, &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->width, w);
        EXPECT_EQ(decoded->height, h);
        EXPECT_EQ(decoded->pixels, image.pixels);
    }
}

TEST(PngWriterTest, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    RgbaImage empty;
    RgbaImage shortRow = Gradient(2, 2);
    // Four pixels of four bytes make 16; one byte less must be refused.
    shortRow.pixels.pop_back();
    EXPECT_THROW(PngWriter::Encode(empty), std::invalid_argument);
    EXPECT_THROW(PngWriter::Encode(shortRow), std::invalid_argument);
}

TEST(PngWriterTest, WritesTheFileWholeOrLogsWhyNot) {
    testsupport::TempContent folder;
    platform::CapturingLogSink log;
    const std::string path = folder.root() + "/shot.png";
    ASSERT_TRUE(PngWriter::Write(path, Gradient(4, 4)));
    auto read = testsupport::ReadPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, Gradient(4, 4).pixels);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The parent folder does not exist and Write does not create it.
    EXPECT_FALSE(PngWriter::Write(folder.root() + "/missing/shot.png", Gradient(1, 1)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG '" + folder.root() + "/missing/shot.png' could not be written"));
}
