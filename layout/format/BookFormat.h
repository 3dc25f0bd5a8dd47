#pragma once
#include "layout/format/PageFormat.h"
#include <windows.h>

// Bits of the view word: which pages and scripts the book contains.
struct ViewFlag {
    enum : DWORD {
        Charts = 1u << 0,
        NamesList = 1u << 1,
        IsoStyle = 1u << 2,
        Combination = 1u << 3,    // small blocks on combined chart-and-list pages
        AllBlocksShown = 1u << 4, // derived by SetViewFlags
        Hangul = 1u << 5,
        CjkUnified = 1u << 6,
        CjkExtensionA = 1u << 7,
        CjkExtensionB = 1u << 8,
        CjkExtensionC = 1u << 9,
        CjkExtensionD = 1u << 10,
        TitlePages = 1u << 11,
        PrivateUse = 1u << 12,
        Surrogates = 1u << 13,
        AllBlocks = 1u << 14, // including unassigned ranges
        EmptyCharts = 1u << 15,
        FileStatistics = 1u << 16,
        PrivateUsePlanes = 1u << 17,
        Tangut = 1u << 18,
        MultiColumnHan = 1u << 19,
        VariationSummaries = 1u << 20,
        CjkExtensionE = 1u << 21,
        CjkExtensionF = 1u << 22,
        CjkExtensionG = 1u << 23, // and later
        CjkNoBSource = 1u << 24,
        SealScript = 1u << 25,
        ProposalStyle = 1u << 26,
        CjkExtensionsAToD = CjkExtensionA | CjkExtensionB | CjkExtensionC | CjkExtensionD,
        // Bits 0-2: the view mode.
        ModeMask = 7,
        // Bits 27-31 are never set.
        All = 0x7FFFFFF,
    };
};

// Values of the view mode, bits 0-2 of the view word.
struct ViewMode {
    enum : DWORD { Index = 0, ChartsOnly = 1, NoCharts = 2, BookStyle = 3, IsoStyle = 7 };
};

// Bits of the layout word: how pages are framed and numbered.
struct LayoutFlag {
    enum : DWORD {
        PrintMarginsOnScreen = 1u << 6,
        HeadersOnScreen = 1u << 7,
        MirrorMargins = 1u << 8,
        ChapterInPageNumber = 1u << 9,
        RegistrationMarks = 1u << 10,
        IndexTab = 1u << 11,
        EvenPageForFirstChart = 1u << 12,
        BlankPagesBeforeBlocks = 1u << 13,
        ColumnDividers = 1u << 14,
        LastDividerMatchesColumn = 1u << 15,
        FrameColumns = 1u << 16,
        IsoCodeColumnRule = 1u << 17, // set in ISO style only
        IsoHeadingRow = 1u << 18,     // set in ISO style only
        DefaultFooter = 1u << 19,
        AutomaticHeaders = 1u << 20,
        PageNumberInFooter = 1u << 21,
        DateInFooter = 1u << 22,
        DefaultIsoTexts = 1u << 23, // the string table's texts in place of the format's own
        NoFooterLine = 1u << 24,
        IsoTableHeader = 1u << 31, // set in ISO style only
    };
};

// Bits of the display word: how chart cells and glyphs are drawn.
struct DisplayFlag {
    enum : DWORD {
        MarkUnassigned = 1u << 0,
        ValidOnly = 1u << 1,
        BlankMissingGlyphs = 1u << 2,
        DecimalLabels = 1u << 3,
        GrayControlCodes = 1u << 4,
        FlagOutOfBounds = 1u << 5,
        AdjustableWidth = 1u << 6,
        NoPrivateUseMark = 1u << 7,
        ProposalStyle = 1u << 8,
        AutoadjustMarks = 1u << 9,
        NoVariantBaseMark = 1u << 10,
        HighlightContainerOnly = 1u << 21,
        Grid11x11 = 1u << 22,
        NoStems = 1u << 23,
        ChartCommand = 1u << 24,
        IsoCells = 1u << 26,
        Frames10 = 1u << 27, // 1.0-style frames
        IgnoreCodePage = 1u << 28,
        ContinueLeft = 1u << 29,
        ContinueRight = 1u << 30,
        BareChart = 1u << 31,
    };
};

// The page format with everything that decides how the book is laid out and drawn. Lengths are twips.
class CBookFormat : public CPageFormat {
public:
    static constexpr int kIsoTextCount = 12;

    // The page defaults and the book defaults; the view word, the colours and the ISO texts are left
    // for the settings group to set (until then the Index view, no colours and empty texts).
    CBookFormat();
    ~CBookFormat() override = default;

    virtual bool IsIndexView() const { return (viewFlags & ViewFlag::ModeMask) == 0; }
    virtual bool IsIsoStyle() const { return (viewFlags & ViewFlag::IsoStyle) != 0; }
    virtual bool ShowsCharts() const { return (viewFlags & ViewFlag::Charts) != 0; }
    virtual bool ShowsNamesList() const {
        return (viewFlags & (ViewFlag::NamesList | ViewFlag::IsoStyle)) != 0;
    }
    virtual bool ShowsFileStatistics() const { return (viewFlags & ViewFlag::FileStatistics) != 0; }
    virtual bool ShowsTitlePages() const { return (viewFlags & ViewFlag::TitlePages) != 0; }
    virtual bool ShowsAllBlocks() const { return (viewFlags & ViewFlag::AllBlocksShown) != 0; }
    virtual bool ShowsEmptyCharts() const { return (viewFlags & ViewFlag::EmptyCharts) != 0; }
    virtual bool UsesMultiColumnHan() const { return (viewFlags & ViewFlag::MultiColumnHan) != 0; }
    virtual bool UsesMirrorMargins() const { return (layoutFlags & LayoutFlag::MirrorMargins) != 0; }
    virtual bool ShowsHeadersOnScreen() const { return (layoutFlags & LayoutFlag::HeadersOnScreen) != 0; }
    virtual bool ShowsPrintMarginsOnScreen() const {
        return (layoutFlags & LayoutFlag::PrintMarginsOnScreen) != 0;
    }
    virtual bool ShowsIndexTab() const { return (layoutFlags & LayoutFlag::IndexTab) != 0; }
    virtual bool ShowsRegistrationMarks() const { return (layoutFlags & LayoutFlag::RegistrationMarks) != 0; }
    virtual bool OmitsFooterLine() const { return (layoutFlags & LayoutFlag::NoFooterLine) != 0; }
    virtual bool TestLayoutBit31() const { return (layoutFlags & LayoutFlag::IsoTableHeader) != 0; }
    virtual bool TestLayoutBit18() const { return (layoutFlags & LayoutFlag::IsoHeadingRow) != 0; }
    virtual bool FramesColumns() const { return (layoutFlags & LayoutFlag::FrameColumns) != 0; }
    virtual bool TestLayoutBit17() const { return (layoutFlags & LayoutFlag::IsoCodeColumnRule) != 0; }
    virtual bool InsertsBlankPages() const { return (layoutFlags & LayoutFlag::BlankPagesBeforeBlocks) != 0; }
    virtual bool SeparatesColumnsByLine() const { return (layoutFlags & LayoutFlag::ColumnDividers) != 0; }
    virtual bool MatchesLineToLastColumn() const {
        return (layoutFlags & LayoutFlag::LastDividerMatchesColumn) != 0;
    }
    virtual bool UsesDefaultSettingsForAll() const {
        return (layoutFlags & LayoutFlag::DefaultIsoTexts) != 0;
    }
    virtual bool IsProposalStyle() const { return (displayFlags & DisplayFlag::ProposalStyle) != 0; }
    virtual bool HasAdjustableWidth() const { return (displayFlags & DisplayFlag::AdjustableWidth) != 0; }
    virtual bool MarksUnassigned() const { return (displayFlags & DisplayFlag::MarkUnassigned) != 0; }
    virtual bool BlanksMissingGlyphs() const { return (displayFlags & DisplayFlag::BlankMissingGlyphs) != 0; }
    virtual bool GraysControlCodes() const { return (displayFlags & DisplayFlag::GrayControlCodes) != 0; }

    // The book defaults, the display word included; the view word, the fifth indent, the colours,
    // the ISO texts, the print scale and the page format are left as they are.
    void SetBookDefaults();
    // Replaces the bits of mask with those of value and applies the rules of the view style to the
    // layout and display words. True when the view word changed.
    bool SetViewFlags(DWORD value, DWORD mask);

    DWORD viewFlags;
    DWORD layoutFlags;
    DWORD displayFlags;
    int cellWidth;
    int cellHeight;
    short namelistColumns;
    short gutterWidth;        // elements keep half of it on each side
    short isoCodeColumnWidth; // where the column rule and the "HEX" label of ISO framed columns sit
    int chartOffsetX;         // right
    int chartOffsetY;         // up
    int frameInsetX;
    int frameInsetY;
    short indents[5];
    short tabs[4];
    short lineSpacing[3]; // between entries, between paragraphs, line-pitch correction
    short subheadSpacing;
    short maxLineHeight; // 0: none
    short startingPlane;
    short startingPage;
    short startingChapter;
    short startingTable;
    int codePage;            // 1200: Unicode charts, else the Windows code page whose legacy chart is shown
    COLORREF highlightFg[4]; // (COLORREF)-1: none
    COLORREF highlightBg[4];
    BYTE useHighlight[4];
    COLORREF subheadColor; // (COLORREF)-1: the default text colour, also for the three below
    COLORREF titleColor;
    COLORREF blockHeadColor;
    COLORREF footerColor;
    wchar_t isoHeaderLeft[kFormatTextSize];
    wchar_t isoHeaderRight[kFormatTextSize];
    wchar_t reservedText[kFormatTextSize];
    wchar_t reservedIsoText[kFormatTextSize];
    wchar_t nonCharacterIsoText[kFormatTextSize];
    wchar_t rowIsoText[kFormatTextSize];
    wchar_t hexIsoText[kFormatTextSize];
    wchar_t nameIsoText[kFormatTextSize];
    wchar_t planeIsoText[kFormatTextSize];
    wchar_t groupIsoText[kFormatTextSize];
    wchar_t singleRowText[kFormatTextSize];
    wchar_t multiRowText[kFormatTextSize];
};
