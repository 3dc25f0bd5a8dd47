#include "fonts/draw/DrawContext.h"
#include "fonts/printer/Printer.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/Page.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/LayoutRunFixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The system's own print dialog, which answers for the default printer without showing itself.
HRESULT SystemPrintDialog(PRINTDLGEXW* pd) {
    return ::PrintDlgExW(pd);
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

// The letters the PostScript shows, in order: the driver draws text a glyph at a time ("/A
// glyphshow"), and blanks by other glyph names, which are left out.
std::string ShownLetters(const std::string& postScript) {
    std::string letters;
    const std::string show = " glyphshow";
    for (size_t at = postScript.find(show); at != std::string::npos; at = postScript.find(show, at + 1))
        if (at >= 2 && postScript[at - 2] == '/')
            letters += postScript[at - 1];
    return letters;
}

bool PrinterInstalled() {
    DWORD needed = 0, count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count);
    return needed != 0;
}

// The fixture book laid out for the system's default printer; needs a printer installed (under
// Wine a CUPS queue, such as one of cups-pdf) and is skipped without one.
class PrintedBookTest : public testing::Test {
protected:
    PrintedBookTest() {
        format.SetBookDefaults();
        format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        format.namelistColumns = 2;
        CChartFonts::InstallNamesListFonts();
    }

    CChartFonts fonts;
    CScriptedModal modal;
    CPaginationTables tables{modal, 10, SystemPrintDialog};
    CProgressWindow progress;
    CBookFormat format;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
};

TEST_F(PrintedBookTest, BookLaidOutOnThePrintersDcAndAPagePrintedToAPostScriptFile) {
    if (!PrinterInstalled())
        GTEST_SKIP() << "no printer installed (the cups-pdf queue)";
    LoadNamesListText(list, folder,
                      "@@\t0020\tBasic Latin\t007F\n"
                      "0041\tLATIN CAPITAL LETTER A\n"
                      "0042\tLATIN CAPITAL LETTER B\n");
    ASSERT_TRUE(LayOutAndWait(progress, list->First(), format));
    ASSERT_EQ(DumpPages(folder).size(), 2u);
    ASSERT_NE(g_Printer, nullptr) << "the run laid the book out for the shared printer";
    HDC dc = g_Printer->TakeDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);

    PagePtr page(GetLaidOutPage(1));
    ASSERT_TRUE(page);
    const std::wstring path = folder.Path(L"Names.ps");
    DOCINFOW document = {sizeof(DOCINFOW), L"Basic Latin names", path.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(dc, &document), 0);
    ASSERT_GT(StartPage(dc), 0);
    {
        CDrawContext context;
        context.Attach(dc);
        page->Draw(context, RECT{0, 0, format.paperWidth, format.paperHeight});
    }
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    const std::string postScript = ReadBytes(path);
    EXPECT_EQ(postScript.rfind("%!PS-Adobe-3.0", 0), 0u);
    EXPECT_NE(postScript.find("%%Title: Basic Latin names"), std::string::npos);
    EXPECT_NE(ShownLetters(postScript).find("LATINCAPITALLETTERB"), std::string::npos);
}

} // namespace
