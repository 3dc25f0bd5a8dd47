#include "core/win/DeleteGdiObject.h"
#include <gtest/gtest.h>

TEST(DeleteGdiObject, DeleteGdiObjectDeletesWhenItEnds) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_NE(pen, nullptr);
    {
        DeleteGdiObject held(pen);
        EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    }
    EXPECT_EQ(GetObjectType(pen), 0u);
}
