/*
 * Checks joining elements into one text and disposing of a whole collection, with values, raw
 * pointers and smart pointers as elements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/collections/EnumerableExtensions.h"
#include "kernel/extensions/ObjectExtensions.h"

namespace kernel {
namespace {

TEST(EnumerableExtensionsTest, ReadableStringJoinsElementTexts) {
    EXPECT_EQ(EnumerableExtensions::ToReadableString(std::vector<std::string>{"a", "b", "c"}, ", "),
              "a, b, c");
    EXPECT_EQ(EnumerableExtensions::ToReadableString(std::vector<std::string>{}, ", "), "");
    EXPECT_EQ(EnumerableExtensions::ToReadableString(std::vector<int>{1, 2}, "-"), "1-2");
    // Separators inside an element are not escaped, so the joined text cannot always be split back
    // into its elements.
    EXPECT_EQ(EnumerableExtensions::ToReadableString(std::vector<std::string>{"a,b", "c"}, ","), "a,b,c");
    EXPECT_EQ(EnumerableExtensions::ToReadableString(std::vector<std::string>{"a", "b"}, ""), "ab");
    std::vector<std::shared_ptr<int>> pointers{std::make_shared<int>(1), nullptr};
    // A pointer is written as the value it points to; a null one gives an empty text but keeps its
    // separator.
    EXPECT_EQ(EnumerableExtensions::ToReadableString(pointers, "|"), "1|");
}

struct Resource {
    std::vector<int>* log;
    int id;
    void Dispose() { log->push_back(id); }
};

TEST(EnumerableExtensionsTest, DisposeCallsEveryElementInOrder) {
    std::vector<int> log;
    std::vector<Resource> values{{&log, 1}, {&log, 2}};
    EnumerableExtensions::Dispose(values);
    auto three = std::make_unique<Resource>(Resource{&log, 3});
    // The null entry must be skipped without a call. Dispose neither frees the elements nor
    // empties the list, as the checks after it still use both.
    std::vector<Resource*> pointers{three.get(), nullptr};
    EnumerableExtensions::Dispose(pointers);
    EXPECT_EQ(log, (std::vector{1, 2, 3}));
    EXPECT_TRUE(ObjectExtensions::IsNull(pointers[1]));
    EXPECT_FALSE(ObjectExtensions::IsNull(three));
}

}  // namespace
}  // namespace kernel
