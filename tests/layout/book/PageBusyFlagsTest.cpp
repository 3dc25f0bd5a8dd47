/*
 * Checks that a page change waits only a bounded time for a paint to end, then gives up without
 * raising its own flag.
 */
#include "layout/book/PageBusyFlags.h"
#include <gtest/gtest.h>
#include <windows.h>

TEST(PageBusyFlags, ClaimGivesUpWhileAPaintDoesNotEnd) {
    g_PageDrawBusy = true;
    const DWORD start = GetTickCount();
    {
        CPageChangeClaim claim;
        EXPECT_FALSE(claim.IsClaimed());
    }
    // The bound is below the nominal 250 ms because the tick count advances in coarse steps.
    EXPECT_GE(GetTickCount() - start, 200u); // 25 waits of 10 ms
    EXPECT_FALSE(g_PageChangeBusy);
    EndPageDraw();
    {
        CPageChangeClaim claim;
        EXPECT_TRUE(claim.IsClaimed());
        EXPECT_TRUE(g_PageChangeBusy);
    }
    EXPECT_FALSE(g_PageChangeBusy);
}
