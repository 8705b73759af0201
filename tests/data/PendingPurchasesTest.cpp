#include "data/PendingPurchases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"

namespace {

using corebase::PendingPurchase;
using corebase::PendingPurchases;

PendingPurchase Purchase(const std::string& receipt, const char* kind = PendingPurchase::kInApp) {
    PendingPurchase p;
    p.kind = kind;
    p.inApp = "GEMS_PACK_1";
    p.sku = "com.orchard.gems_1";
    p.receipt = receipt;
    p.signature = "sig";
    p.priceValue = 1.99f;
    p.price = "€1.99";
    return p;
}

}  // namespace

TEST(PendingPurchasesTest, PurchasesOutliveTheRunUntilRemoved) {
    testsupport::TempContent device;
    const std::string folder = device.root() + "/data";
    {
        PendingPurchases pending(folder);
        pending.Add(Purchase("r1"));
        pending.Add(Purchase("r2", PendingPurchase::kSale));
        pending.Add(Purchase("r1"));  // the same receipt again replaces it
        EXPECT_EQ(pending.All().size(), 2u);
    }
    PendingPurchases again(folder);
    ASSERT_EQ(again.All().size(), 2u);
    EXPECT_EQ(again.All()[0].receipt, "r2");
    EXPECT_EQ(again.All()[0].kind, PendingPurchase::kSale);
    EXPECT_FLOAT_EQ(again.All()[1].priceValue, 1.99f);
    EXPECT_EQ(again.All()[1].price, "€1.99");
    EXPECT_TRUE(again.Remove("r2"));
    EXPECT_FALSE(again.Remove("r2"));
    EXPECT_EQ(PendingPurchases(folder).All().size(), 1u);
}

TEST(PendingPurchasesTest, AnUnreadableFileIsKeptAsideAndWithoutAFolderNothingIsWritten) {
    testsupport::TempContent device;
    const std::string folder = device.root() + "/data";
    PendingPurchases writer(folder);
    writer.Add(Purchase("r1"));
    std::ofstream(writer.path()) << "{not json";
    platform::CapturingLogSink log;
    PendingPurchases reader(folder);
    EXPECT_TRUE(reader.All().empty());
    EXPECT_TRUE(std::filesystem::exists(writer.path() + ".unreadable")) << "never lost";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot be read"));

    PendingPurchases memory("");
    memory.Add(Purchase("r1"));
    EXPECT_EQ(memory.All().size(), 1u);
    EXPECT_TRUE(memory.path().empty());
}
