/*
 * Builds bundle descriptions from plain texts and from JSON, then checks what is derived from
 * them: the address, the checksum as a number and the hash as a value. Text that cannot be parsed
 * gives nullopt, not an error.
 */
#include <gtest/gtest.h>

#include "data/BundleModel.h"
#include "kernel/json/JsonSystem.h"

using corebase::BundleModel;

TEST(BundleModelTest, TheAddressIsTheFolderASlashAndTheName) {
    EXPECT_EQ(BundleModel("farm", "https://cdn/b", "", "").URL(), "https://cdn/b/farm");
    EXPECT_EQ(BundleModel("farm", "https://cdn/b/", "", "").URL(), "https://cdn/b//farm")
        << "two slashes, as given";
}

TEST(BundleModelTest, ChecksumAndHashReadTheirTextsOrGiveNone) {
    struct Case {
        const char* crc;
        std::optional<uint32_t> value;
    };
    // 4294967295 is the largest 32-bit value, so 4294967296 must give none rather than wrap to 0.
    // A sign, a trailing letter or a leading space also spoils the whole text.
    const Case crcs[] = {{"0", 0u},
                         {"4294967295", 4294967295u},
                         {"4294967296", std::nullopt},
                         {"-1", std::nullopt},
                         {"12a", std::nullopt},
                         {"", std::nullopt},
                         {" 7", std::nullopt}};
    for (const auto& c : crcs) EXPECT_EQ(BundleModel("n", "u", "", c.crc).CRC(), c.value) << c.crc;

    auto hash = BundleModel("n", "u", "0123456789abcdef0123456789ABCDEF", "").HASH();
    ASSERT_TRUE(hash);
    // The hash is written back in lower case, whatever case it was read in.
    EXPECT_EQ(hash->ToString(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(BundleModel("n", "u", "0123", "").HASH(), std::nullopt) << "not a hash text";
}

TEST(BundleModelTest, TheHiddenAddressAndChecksumTravelInJson) {
    kernel::JsonSystem json;
    auto b =
        json.DeserializeObject<BundleModel>(R"({"name":"farm","url":"https://cdn","crc":"42","size":9})");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->URL(), "https://cdn/farm");
    EXPECT_EQ(b->CRC(), 42u);
    // The checksum is still written as text, and members the input left out appear with their
    // defaults.
    EXPECT_EQ(
        json.SerializeObject(*b),
        R"({"name":"farm","url":"https://cdn","hash":"","crc":"42","gameVersion":"","size":9,"priority":0})");
}
