/*
 * Pushes one page more than the history holds and checks which entries remain at both ends.
 */
#include "layout/book/PageHistory.h"
#include <gtest/gtest.h>

TEST(PageHistory, KeepsTheNewestFiftyEntries) {
    CPageHistory history;
    EXPECT_EQ(history.Last(), -1);
    for (int page = 1; page <= 51; ++page)
        history.Push(page);
    ASSERT_EQ(history.GetCount(), CPageHistory::kCapacity);
    EXPECT_EQ(history.At(0), 2); // the 51st entry pushed the oldest out
    EXPECT_EQ(history.Last(), 51);
    history.RemoveLast();
    EXPECT_EQ(history.Last(), 50);
    history.Clear();
    // Removing from an empty history must leave it empty, not take the count below zero.
    history.RemoveLast();
    EXPECT_TRUE(history.IsEmpty());
}
