/*
 * Tests two GDI guards: one deletes its object at scope end, the other puts back what a device
 * context had selected before. Inner scopes end a guard early so that its effect can be checked
 * while the DC still exists.
 */
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include <gtest/gtest.h>

TEST(DeleteGdiObject, DeleteGdiObjectDeletesWhenItEnds) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_NE(pen, nullptr);
    {
        DeleteGdiObject held(pen);
        EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    }
    // GetObjectType returns 0 for a handle that is no longer valid, which shows the deletion.
    EXPECT_EQ(GetObjectType(pen), 0u);
}

// The DC gets back the pen it had before the guard, however many pens the guard selected.
TEST(SelectObject, PutsTheDisplacedObjectBack) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HGDIOBJ own = GetCurrentObject(dc, OBJ_PEN);
    // The pens are declared outside the guard's scope, so they are deleted only after the DC has
    // its own pen back.
    DeleteGdiObject red(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    DeleteGdiObject blue(CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    {
        CSelectObject selection(dc, red.Get());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red.Get());
        EXPECT_TRUE(selection.Select(dc, blue.Get()));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), blue.Get());
        // A failed selection returns false and leaves the blue pen in place.
        EXPECT_FALSE(selection.Select(dc, nullptr));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), blue.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), own);
    DeleteDC(dc);
}

TEST(SelectObject, AnotherDcGetsItsOwnBackFirst) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HGDIOBJ own = GetCurrentObject(first, OBJ_PEN);
    DeleteGdiObject pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    CSelectObject selection(first, pen.Get());
    EXPECT_TRUE(selection.Select(second, pen.Get()));
    EXPECT_EQ(GetCurrentObject(first, OBJ_PEN), own);
    EXPECT_EQ(GetCurrentObject(second, OBJ_PEN), pen.Get());
    // Restored by hand because the guard outlives both DeleteDC calls; its destructor would come
    // too late to select into a live DC.
    selection.Restore();
    EXPECT_FALSE(selection.IsHeld());
    EXPECT_NE(GetCurrentObject(second, OBJ_PEN), pen.Get());
    DeleteDC(second);
    DeleteDC(first);
}
