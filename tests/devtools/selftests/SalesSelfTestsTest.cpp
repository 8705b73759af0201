// The sales scene's extension of the sale data: a sale record merged into the
// dynamic container over CustomSaleDynamicModel keeps its "newField", and the
// CustomSale made from it carries the same text; the installer leaves the
// contracts the scene's server installer bound as they are.
#include "devtools/selftests/SalesSelfTests.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"

namespace devtools {
namespace {

TEST(SalesSelfTestsTest, ASaleRecordKeepsItsNewFieldAndTheSaleCopiesIt) {
    auto json = std::make_shared<kernel::JsonSystem>();
    CustomGameDynamicModel model(json);
    ASSERT_TRUE(json->PopulateObject(R"({"sales":{"TEST_SALE_1":{"id":"TEST_SALE_1","in_app":"com.orchard.sale_daily_1",)"
                                     R"("start_time":0,"end_time":0,"newField":"kept"}}})",
                                     model));
    auto record = std::dynamic_pointer_cast<CustomSaleDynamicModel>(model.GetSale("TEST_SALE_1"));
    ASSERT_TRUE(record) << "merged records are of the container's sale type";
    EXPECT_EQ(record->newField, "kept");
    EXPECT_EQ(record->in_app, "com.orchard.sale_daily_1");

    auto sale = CustomSaleFactory().Create();
    sale->AssociateWith(record);
    EXPECT_EQ(sale->Data(), record);
    EXPECT_EQ(std::static_pointer_cast<CustomSale>(sale)->newField, "kept");

    // A plain record gives no text, and the base association still takes place.
    auto plain = std::make_shared<corebase::SaleDynamicModel>();
    CustomSale other;
    other.AssociateWith(plain);
    EXPECT_EQ(other.Data(), plain);
    EXPECT_EQ(other.newField, "");
}

}  // namespace
}  // namespace devtools
