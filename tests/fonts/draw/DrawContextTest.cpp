/*
 * Checks how drawing contexts map twips to device pixels, how thick rectangle frames come out, and
 * how shared contexts are counted, locked and released. The mapping and frame tests attach a
 * context to a memory bitmap and read the result back through GDI or by counting inked pixels. The
 * shared-context tests script the print dialog first, then acquire and release, and watch
 * g_ReferenceContext, g_ScreenContext and g_WindowContext, which are null again once the last use
 * has ended. The last test covers a context that lives for one paint cycle of a window.
 */
#include "fonts/draw/DrawContext.h"
#include "core/base/Except.h"
#include "fonts/draw/PenGuard.h"
#include "fonts/draw/SharedContext.h"
#include "tests/fonts/TestPrinter.h"
#include "tests/support/MemoryBitmap.h"
#include "tests/support/TestSettingsRoot.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace {

// The viewport extent is the dpi itself and the window extent carries the zoom as 1440 * 100 /
// zoom, so 50 % gives 2880 and 200 % gives 720, whatever the dpi.
struct ExtentsCase {
    int zoom;
    int dpi;
    LONG expectedWindow;
    int expectedPixelsPerInch; // what 1440 logical units cover
};

TEST(DrawContext, TwipMappingAtZoom) {
    const ExtentsCase cases[] = {
        {100, 96, 1440, 96},  {50, 96, 2880, 48},  {100, 600, 1440, 600},
        {50, 600, 2880, 300}, {200, 96, 720, 192},
    };
    for (const ExtentsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << "% at " << c.dpi << " dpi");
        CTwipExtents extents = TwipExtents(c.zoom, c.dpi, c.dpi);
        EXPECT_EQ(extents.window.cx, c.expectedWindow);
        EXPECT_EQ(extents.window.cy, c.expectedWindow);
        EXPECT_EQ(extents.viewport.cx, c.dpi);
        // The same scaling GDI does from window to viewport: at 50 % and 600 dpi, 1440 * 600 /
        // 2880 = 300 pixels for an inch.
        EXPECT_EQ(MulDiv(1440, extents.viewport.cx, extents.window.cx), c.expectedPixelsPerInch);
    }
}

TEST(DrawContext, AttachMapsTwipsOnTheDevice) {
    CMemoryBitmap bitmap(16, 16);
    const int dpi = GetDeviceCaps(bitmap.Dc(), LOGPIXELSX);
    CDrawContext context;
    context.Attach(bitmap.Dc());
    EXPECT_EQ(GetMapMode(bitmap.Dc()), MM_ANISOTROPIC);
    EXPECT_EQ(GetTextAlign(bitmap.Dc()), UINT(TA_BASELINE | TA_CENTER));
    // The context is already attached here, so SetZoom has to update the mapping of the DC itself.
    // At 96 dpi, 1440 units become 96 pixels at 100 % and 48 at 50 %.
    for (int zoom : {100, 50}) {
        context.SetZoom(zoom);
        EXPECT_EQ(context.Zoom(), zoom);
        POINT inch = {1440, 1440};
        LPtoDP(bitmap.Dc(), &inch, 1);
        EXPECT_EQ(inch.x, dpi * zoom / 100);
        EXPECT_EQ(inch.y, dpi * zoom / 100);
    }
    // The window extent grows as the zoom shrinks, so 0 would leave no finite extent and is
    // refused with an exception.
    EXPECT_THROW(context.SetZoom(0), CInvalidArgsException);
    context.CloseCreatedDC();
    EXPECT_EQ(context.Handle(), nullptr);
    // The borrowed DC is still the caller's.
    EXPECT_NE(GetDeviceCaps(bitmap.Dc(), LOGPIXELSX), 0);
}

// A positive width of 2 comes out 10 pixels thick where one twip is one pixel, so each unit counts
// 5 twips. A negative width gives its absolute value at this scale: -3 is 3 pixels thick.
struct FrameCase {
    int width;
    DWORD style;
    int expectedThickness; // pixels; 0: only checks that the frame is dashed
};

// At 1500 % on a 96-dpi memory DC one twip is one pixel.
TEST(DrawContext, DrawRectFrameWidths) {
    const FrameCase cases[] = {
        {2, PS_SOLID, 10},
        {-3, PS_SOLID, 3},
        {-1, PS_SOLID, 1},
        {-2, PS_USERSTYLE, 0},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " style " << c.style);
        CMemoryBitmap bitmap(200, 200);
        // The expected thicknesses hold at 96 dpi alone: the window extent is 1440 * 100 / 1500 =
        // 96, equal to the viewport extent. Another dpi would change the pixel counts, so the test
        // stops here.
        ASSERT_EQ(GetDeviceCaps(bitmap.Dc(), LOGPIXELSX), 96);
        CDrawContext context;
        context.Attach(bitmap.Dc());
        context.SetZoom(1500);
        // Compared again after the call: DrawRectFrame has to select the earlier pen back into the
        // DC before it returns.
        HGDIOBJ before = GetCurrentObject(bitmap.Dc(), OBJ_PEN);
        EXPECT_TRUE(DrawRectFrame(c.width, context, {40, 40, 160, 160}, RGB(0, 0, 0), c.style));
        EXPECT_EQ(GetCurrentObject(bitmap.Dc(), OBJ_PEN), before);
        if (c.expectedThickness) {
            // Column 100 crosses the frame midway between 40 and 160, so the ink in it comes from
            // the top and bottom edges: 2 * 10 = 20 pixels for width 2.
            EXPECT_EQ(bitmap.InkedInColumn(100), 2 * c.expectedThickness); // top and bottom
            EXPECT_EQ(bitmap.InkedInRow(100), 2 * c.expectedThickness);    // left and right
        } else {
            int dashes = 0;
            // An inked pixel followed by a blank one ends a dash. Starting at 45 and stopping
            // before 155 keeps clear of the corners, where the side edges leave ink too. A solid
            // edge would count 0.
            for (int x = 45; x < 155; ++x)
                dashes += bitmap.Inked(x, 40) && !bitmap.Inked(x + 1, 40);
            EXPECT_GT(dashes, 5);
        }
    }
    CMemoryBitmap bitmap(20, 20);
    CDrawContext context;
    context.Attach(bitmap.Dc());
    // A rectangle one unit wide, then one unit high, is refused with false.
    EXPECT_FALSE(DrawRectFrame(-1, context, {5, 5, 6, 15}, RGB(0, 0, 0)));
    EXPECT_FALSE(DrawRectFrame(-1, context, {5, 5, 15, 6}, RGB(0, 0, 0)));
}

// Members are destroyed in reverse order, so printerReset goes first, while the dialog script and
// the settings root still exist.
class SharedContextTest : public ::testing::Test {
protected:
    CTestSettingsRoot root;
    CScriptedModal modal;
    CSharedPrinterReset printerReset;
};

TEST_F(SharedContextTest, WithoutAPrinterTheReferenceContextIsOnTheDesktop) {
    // The answer has to be queued before the acquire, because AcquireReferenceContext opens the
    // print dialog while it looks for a printer.
    modal.AnswerPrintDialog(NoPrinterAnswer);
    CDrawContext* context = AcquireReferenceContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(g_ReferenceContext, context);
    EXPECT_EQ(context->Window(), GetDesktopWindow());
    EXPECT_EQ(GetDeviceCaps(context->Handle(), TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetMapMode(context->Handle()), MM_ANISOTROPIC);
    EXPECT_EQ(g_Printer, nullptr);
    ReleaseReferenceContext();
    EXPECT_EQ(g_ReferenceContext, nullptr);
    // No message was shown: the strict seam would have failed the test.
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 0u);
}

TEST_F(SharedContextTest, WithAPrinterTheReferenceContextIsOnItsDC) {
    // A memory DC stands in for the printer's, so no printer is needed and the handle can be
    // recognised in the context.
    HDC printerDC = CreateCompatibleDC(nullptr);
    modal.AnswerPrintDialog(PrinterAnswer(CTestPrinterNames(), printerDC));
    CDrawContext* context = AcquireReferenceContext();
    EXPECT_EQ(context->Handle(), printerDC);
    EXPECT_EQ(context->Window(), nullptr);
    ASSERT_NE(g_Printer, nullptr);
    EXPECT_EQ(g_Printer->GetState(), CPrinter::State::DefaultTaken);
    // Ends the context only. What the second acquire needs from the printer has to outlive it, or
    // another dialog would appear.
    ReleaseReferenceContext();
    EXPECT_EQ(g_ReferenceContext, nullptr);

    // The next context gets a new DC made from the printer's names, without a dialog.
    context = AcquireReferenceContext();
    EXPECT_NE(context->Handle(), nullptr);
    EXPECT_EQ(context->Window(), nullptr);
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::Print), 1u);
    ReleaseReferenceContext();
}

TEST_F(SharedContextTest, OtherPrinterErrorsPassOnAndAddNoUse) {
    // The exception leaves from inside the dialog call, halfway through the acquire. A missing
    // printer leads to the desktop, but this error reaches the caller, and no release may follow
    // because no use was counted.
    modal.AnswerPrintDialog([](PRINTDLGEXW*) -> HRESULT { throw CExcept(IDS_ILLEGAL_PARAMETERS); });
    EXPECT_THROW(AcquireReferenceContext(), CExcept);
    EXPECT_EQ(g_ReferenceContext, nullptr);
    // The lock was given back: another thread gets a context.
    modal.AnswerPrintDialog(NoPrinterAnswer);
    CDrawContext* other = nullptr;
    // A thread that already holds a shared context can acquire it again, so the check needs a
    // different thread. If the lock were still held, the join would not return.
    std::thread([&] {
        other = AcquireReferenceContext();
        ReleaseReferenceContext();
    }).join();
    EXPECT_NE(other, nullptr);
}

TEST_F(SharedContextTest, NestedUsesShareOneContext) {
    CWindowDrawContext* first = AcquireScreenContext();
    // Two acquires on one thread make two uses of one context. The first release leaves
    // g_ScreenContext set and the second clears it. A null window names the screen context in
    // ReleaseSharedContext.
    EXPECT_EQ(AcquireScreenContext(), first);
    EXPECT_EQ(first->Window(), GetDesktopWindow());
    ReleaseSharedContext(nullptr);
    EXPECT_EQ(g_ScreenContext, first);
    ReleaseSharedContext(nullptr);
    EXPECT_EQ(g_ScreenContext, nullptr);
    // A release without a use does nothing.
    ReleaseSharedContext(nullptr);
    {
        // The guard acquires in its constructor and releases in its destructor, so the end of the
        // block clears g_ScreenContext.
        CSharedContextUse use;
        EXPECT_EQ(g_ScreenContext, &use.Context());
        EXPECT_NE(use.Context().Handle(), nullptr);
    }
    EXPECT_EQ(g_ScreenContext, nullptr);

    // The window context stays on the window of its first user.
    HWND desktop = GetDesktopWindow();
    HWND other =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWindowDrawContext* window = AcquireWindowContext(other);
    EXPECT_EQ(AcquireWindowContext(desktop), window);
    EXPECT_EQ(window->Window(), other);
    // Both releases count against the one window context, even the one that names the desktop. The
    // window is destroyed after the last release, as the context is still on it until then.
    ReleaseSharedContext(desktop);
    ReleaseSharedContext(other);
    EXPECT_EQ(g_WindowContext, nullptr);
    DestroyWindow(other);
}

// While one thread holds a use, the other waits, and then gets a context of its own.
TEST_F(SharedContextTest, TheScreenContextServesOneThreadAtATime) {
    // Held in an optional so that reset() can end the use at a chosen moment instead of at the end
    // of the scope.
    std::optional<CSharedContextUse> held(std::in_place);
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        CSharedContextUse use;
        acquired = true;
    });
    // Gives the other thread time to reach its acquire; a flag that is still false then means it
    // is waiting.
    Sleep(100);
    EXPECT_FALSE(acquired);
    // Has to come before the join: the other thread cannot finish while this use is held, and both
    // would wait forever.
    held.reset();
    other.join();
    EXPECT_TRUE(acquired);

    std::atomic<int> inside{0}, most{0};
    auto measure = [&] {
        for (int i = 0; i < 300; ++i) {
            CSharedContextUse use;
            // Counts the threads between acquire and release. With one thread let in at a time,
            // now is 1 in every round; a 2 in most would mean that both were inside.
            int now = ++inside;
            most = std::max(most.load(), now);
            SIZE size;
            GetTextExtentPoint32W(use.Context().Handle(), L"Measure", 7, &size);
            --inside;
        }
    };
    std::thread layout(measure);
    measure();
    layout.join();
    EXPECT_EQ(most, 1);
}

TEST(PaintDrawContext, EndPaintValidatesTheWindow) {
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    InvalidateRect(window, nullptr, TRUE);
    {
        CPaintDrawContext paint(window);
        EXPECT_NE(paint.Handle(), nullptr);
        EXPECT_EQ(GetMapMode(paint.Handle()), MM_ANISOTROPIC);
        EXPECT_EQ(paint.Paint().hdc, paint.Handle());
    }
    // GetUpdateRect returns zero when the window has no update region. The paint context has left
    // its block by now, so its destructor has already ended the painting.
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    DestroyWindow(window);
}

} // namespace
