// Two article numbers are one article when every group is, leading zeros
// aside: the comparison guards the write of another article's settings file
// and the read's check that the device is supported.
#include "Products/Corvane/Workers/ArticleCompare.h"

#include <gtest/gtest.h>

namespace Corvane {

namespace {

TEST(ArticleCompareTest, EveryGroupCountsLeadingZerosAside)
{
    const struct {
        const wchar_t* left;
        const wchar_t* right;
        bool same;
    } rows[] = {
        {L"612-001", L"0612-0001", true},
        {L"612-001/0000-0000", L"612-001", true},
        {L"612-001/0001-0002", L"0612-0001/0001-0002", true},
        // Articles that differ in one group alone.
        {L"613-001", L"612-001", false},
        {L"612-002", L"612-001", false},
        {L"612-001/0001-0002", L"612-001/0003-0002", false},
        {L"612-001/0001-0002", L"612-001/0001-0003", false},
        {L"612-001/0001-0002/0003-0004", L"612-001/0001-0002/0003-0005", false},
        // An option pair the other lacks.
        {L"612-001/0001-0000", L"612-001", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IsSameArticleNumber(row.left, row.right), row.same) << row.left << " | " << row.right;
        EXPECT_EQ(IsSameArticleNumber(row.right, row.left), row.same) << row.right << " | " << row.left;
    }
}

}

}  // namespace Corvane
