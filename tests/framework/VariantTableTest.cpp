/*
 * Checks row lookup by address, not by content, because two rows share the id 18 and only the
 * first may be returned.
 */
#include "framework/VariantTable.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    std::int32_t id;
    int packs;
};

constexpr Row kRows[] = {{21, 2}, {18, 1}, {18, 3}};

TEST(VariantTableTest, AGameFindsItsOwnRowAndAStrangerTheFamilysMainOne) {
    EXPECT_EQ(&VariantRow(kRows, 21), &kRows[0]);
    EXPECT_EQ(&VariantRow(kRows, 18), &kRows[1]) << "the first row of the id";
    EXPECT_EQ(&VariantRow(kRows, 99), &kRows[0]) << "an id the table does not hold";
}

} // namespace
