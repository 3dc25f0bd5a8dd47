/*
 * Keeps the book's page format and the settings around it in the registry, translating between
 * live fields and a versioned set of named values. Save and Load walk the same list, built by
 * BindValues, so the names, the order, the version bounds and the bound fields are stated once.
 * The three flag words go through packed copies in CStoredWords, taken from the format before the
 * walk and, on loading, unpacked after it. Load overwrites only what it can read, so Reset has to
 * supply the defaults first. CreateBookState builds the group and tries a second time when the
 * first build throws.
 */
#include "layout/format/BookState.h"
#include "core/base/Except.h"
#include "core/settings/Registry.h"
#include "core/text/TextFunctions.h"
#include "core/base/GlyphSettings.h"
#include "resources/ResourceIds.h"
#include <new>

namespace {

// The version this group writes last; "TranslateAsciiLimit" is read only from it on.
constexpr DWORD kCurrentVersion = 2816;
// 83 values and 13 "Version" marks.
constexpr int kStoredValueCount = 96;
// A colour made by RGB() has a zero top byte, so all ones cannot be mistaken for a real colour.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// "Format" is the OR of two masked words, so its two masks must stay disjoint: display bits 0-5,
// 23, 24, 26 and 27 beside layout bits 6-22. A bit added to one mask must be free in the other, or
// loading would set it in both words.
constexpr DWORD kFormatDisplayBits = 0x0D80003F;
constexpr DWORD kFormatLayoutBits = 0x007FFFC0;
// Bit 10 ("do not mark bases for variants") rides in a bit of "Format2" that older versions ignore,
// so that the choice survives a restart.
constexpr DWORD kFormat2DisplayBits = 0x7C0;
// Layout bits 23 and 24 cannot go into "Format", where display bits 23 and 24 already hold those
// positions. Display bits 6-10 are here for the same reason: layout bits 6-10 occupy them there.
constexpr DWORD kFormat2LayoutBits = 0x01800000;

} // namespace

// The default view word 0x3E6FFE0 packs to 0xF07CDFE0: 0x60 from the low seven bits, 0x80 because
// extensions A-D are present, 0x7CDF00 from view bits 11 up, and 0xF0000000 for the four
// extensions one by one. UnpackModeWord turns this back into 0x3E6FFE0 for version 1025 or later.
DWORD PackModeWord(DWORD viewFlags) {
    DWORD mode = viewFlags & 0x7F;
    // Any one of the four extensions sets this bit, so a reader that has only this bit gets all
    // four back.
    if (viewFlags & ViewFlag::CjkExtensionsAToD)
        mode |= 0x80;
    // View bits 11-30 land in bits 8-27. View bits 27-31 are never set, so bits 24-27 stay zero
    // and UnpackModeWord needs to take back only 16 bits.
    mode |= ((viewFlags >> 11) & 0xFFFFF) << 8;
    mode |= ((viewFlags >> 7) & 0xF) << 28;
    return mode;
}

// Bit 23 carries the proposal style of the names list, which the Format dialog sets together with
// the display word's proposal style; both come back, so that the two stay in step after a restart.
DWORD UnpackModeWord(DWORD mode, DWORD version) {
    // 0x6F takes bits 0-3, 5 and 6. Bit 7 is left out as well as bit 4, because in the view word
    // it means extension A alone, while here it stands for A-D together.
    DWORD view = mode & 0x6F;
    view |= ((mode >> 8) & 0xFFFF) << 11;
    // The version decides which form of the extensions counts. A word with only 0x80 set gives all
    // four (0x780) at version 1024 and none at 1025. A word with only 0x10000000 gives extension A
    // at 1025, but at 1290 the rule below widens it to all four.
    if (version >= 1025)
        view |= ((mode >> 28) & 0xF) << 7;
    else if (mode & 0x80)
        view |= ViewFlag::CjkExtensionsAToD;
    // Versions 1282 to 1298 treated the four extensions as one choice.
    if (version >= 1282 && version <= 1298 && (view & ViewFlag::CjkExtensionsAToD))
        view |= ViewFlag::CjkExtensionsAToD;
    return view;
}

// Display 0x05 with layout 0x780080 gives 0x780085. Bits outside the masks, such as Grid11x11 or
// IsoTableHeader, are dropped and so are not stored.
DWORD PackFormatWord(DWORD displayFlags, DWORD layoutFlags) {
    return (displayFlags & kFormatDisplayBits) | (layoutFlags & kFormatLayoutBits);
}

DWORD PackFormat2Word(DWORD displayFlags, DWORD layoutFlags) {
    return (displayFlags & kFormat2DisplayBits) | (layoutFlags & kFormat2LayoutBits);
}

// Masking again separates the two words: from "Format" 0x780085 this takes 0x05, and
// UnpackLayoutWord takes 0x780080.
DWORD UnpackDisplayWord(DWORD format, DWORD format2) {
    return (format & kFormatDisplayBits) | (format2 & kFormat2DisplayBits);
}

DWORD UnpackLayoutWord(DWORD format, DWORD format2) {
    return (format & kFormatLayoutBits) | (format2 & kFormat2LayoutBits);
}

// The group's values bound to the fields that hold them, in save order.
class CBookState::CValueList {
public:
    // The field pointer is untyped, so the kind is the only record of the field's type. Get and
    // Set cast by it, and a wrong kind would access the wrong width.
    enum Kind { VersionMark, ShortValue, WordValue, LongValue, IntValue, DwordValue, FlagValue, TextValue };

    struct Value {
        DWORD Get() const;
        // 16-bit fields keep the low 16 bits.
        void Set(DWORD number) const;

        const wchar_t* name; // static text; null for a version mark
        // A version mark: the version written. Otherwise the lowest stored version that holds it.
        DWORD version;
        Kind kind;
        void* field;            // borrowed; a wchar_t[kFormatTextSize] for a text
        unsigned short* active; // borrowed: the active setting a read also sets, or null
    };

    CValueList() : count(0) {}
    int Count() const { return count; }
    const Value& operator[](int index) const { return values[index]; }

    void Mark(DWORD version) { Add(nullptr, version, VersionMark, nullptr); }
    // The field's type selects the overload and so the kind. A non-const reference does not bind
    // to a different integer type, which keeps kind and field in agreement.
    void Number(const wchar_t* name, DWORD from, short& field) { Add(name, from, ShortValue, &field); }
    void Number(const wchar_t* name, DWORD from, unsigned short& field, unsigned short* active = nullptr) {
        Add(name, from, WordValue, &field, active);
    }
    void Number(const wchar_t* name, DWORD from, LONG& field) { Add(name, from, LongValue, &field); }
    void Number(const wchar_t* name, DWORD from, int& field) { Add(name, from, IntValue, &field); }
    void Number(const wchar_t* name, DWORD from, DWORD& field) { Add(name, from, DwordValue, &field); }
    void Number(const wchar_t* name, DWORD from, BYTE& field) { Add(name, from, FlagValue, &field); }
    void Text(const wchar_t* name, DWORD from, wchar_t* field) { Add(name, from, TextValue, field); }

private:
    // Entries beyond the capacity are dropped silently. The closing "Version" mark is added last,
    // so a new value without a larger kStoredValueCount would push out that mark, and saved keys
    // would stay at version 1553.
    void Add(const wchar_t* name, DWORD version, Kind kind, void* field, unsigned short* active = nullptr) {
        if (count < kStoredValueCount)
            values[count++] = Value{name, version, kind, field, active};
    }

    Value values[kStoredValueCount];
    int count;
};

DWORD CBookState::CValueList::Value::Get() const {
    switch (kind) {
    case ShortValue:
        // Going through int keeps the sign: a line spacing of -30 is stored as 0xFFFFFFE2, and Set
        // cuts it back to the 16 bits of -30.
        return static_cast<DWORD>(static_cast<int>(*static_cast<short*>(field)));
    case WordValue:
        return *static_cast<unsigned short*>(field);
    case LongValue:
        return static_cast<DWORD>(*static_cast<LONG*>(field));
    case IntValue:
        return static_cast<DWORD>(*static_cast<int*>(field));
    case DwordValue:
        return *static_cast<DWORD*>(field);
    case FlagValue:
        // Any nonzero byte is stored as 1, and Set likewise reduces what it reads to 0 or 1.
        return *static_cast<BYTE*>(field) ? 1 : 0;
    default:
        return version;
    }
}

void CBookState::CValueList::Value::Set(DWORD number) const {
    switch (kind) {
    case ShortValue:
        *static_cast<short*>(field) = static_cast<short>(number);
        break;
    case WordValue:
        *static_cast<unsigned short*>(field) = static_cast<unsigned short>(number);
        // Only a value that was read gets here, so after a failed read the active setting stays as
        // it was, like the stored one.
        if (active)
            *active = static_cast<unsigned short>(number);
        break;
    case LongValue:
        *static_cast<LONG*>(field) = static_cast<LONG>(number);
        break;
    case IntValue:
        *static_cast<int*>(field) = static_cast<int>(number);
        break;
    case DwordValue:
        *static_cast<DWORD*>(field) = number;
        break;
    case FlagValue:
        *static_cast<BYTE*>(field) = number != 0;
        break;
    default:
        break;
    }
}

CBookState::CStoredWords::CStoredWords(const CBookFormat& f)
    : mode(PackModeWord(f.viewFlags)), format(PackFormatWord(f.displayFlags, f.layoutFlags)),
      format2(PackFormat2Word(f.displayFlags, f.layoutFlags)) {}

// The list keeps pointers into this group and into words, so both must outlive it. The order of
// the calls is the save order: a value belongs behind the mark of the version that introduced it,
// and its own version number must match that mark, since Load goes by the number alone.
void CBookState::BindValues(CValueList& list, CStoredWords& words) {
    CBookFormat& f = format;
    list.Number(L"CharsetType", 0, charsetType);
    list.Number(L"CodePage", 0, f.codePage);
    list.Number(L"HighlightFG", 0, f.highlightFg[0]);
    list.Number(L"HighlightBG", 0, f.highlightBg[0]);
    list.Number(L"Mode", 0, words.mode);
    list.Number(L"Format", 0, words.format);
    list.Number(L"Margin_Top", 0, f.body.top);
    list.Number(L"Margin_Left", 0, f.body.left);
    list.Number(L"Margin_Right", 0, f.body.right);
    list.Number(L"Margin_Bottom", 0, f.body.bottom);
    list.Number(L"Header_Top", 0, f.header.top);
    list.Number(L"Header_Left", 0, f.header.left);
    list.Number(L"Header_Right", 0, f.header.right);
    list.Number(L"Header_Bottom", 0, f.header.bottom);
    list.Number(L"Footer_Top", 0, f.footer.top);
    list.Number(L"Footer_Left", 0, f.footer.left);
    list.Number(L"Footer_Right", 0, f.footer.right);
    list.Number(L"Footer_Bottom", 0, f.footer.bottom);
    list.Number(L"PlaneOffset", 0, f.startingPlane);
    list.Number(L"PageOffset", 0, f.startingPage);
    list.Number(L"ChapterOffset", 0, f.startingChapter);
    list.Number(L"TableOffset", 0, f.startingTable);
    list.Number(L"Indent_1", 0, f.indents[0]);
    list.Number(L"Indent_2", 0, f.indents[1]);
    list.Number(L"Indent_3", 0, f.indents[2]);
    list.Number(L"Indent_4", 0, f.indents[3]);
    list.Number(L"Indent_5", 0, f.indents[4]);
    list.Number(L"Tab_1", 0, f.tabs[0]);
    list.Number(L"Tab_2", 0, f.tabs[1]);
    list.Number(L"Tab_3", 0, f.tabs[2]);
    list.Number(L"Tab_4", 0, f.tabs[3]);
    list.Number(L"LineSpacing", 0, f.lineSpacing[0]);
    list.Number(L"LineSpacing_2", 0, f.lineSpacing[1]);
    list.Number(L"LineSpacing_3", 0, f.lineSpacing[2]);
    list.Number(L"SubheadSpacing", 0, f.subheadSpacing);
    list.Number(L"MaxLineHeight", 0, f.maxLineHeight);
    list.Number(L"Cell_Cx", 0, f.cellWidth);
    list.Number(L"Cell_Cy", 0, f.cellHeight);
    list.Number(L"TranslateAscii", 0, storedAsciiQuoteOffset, &g_AsciiQuoteOffset);
    // Written with the first run, but Load skips it unless the stored "Version" has reached 2816,
    // the last mark of a save.
    list.Number(L"TranslateAsciiLimit", 2816, storedAsciiQuoteLimit, &g_AsciiQuoteLimit);
    // The glyph settings are globals, so loading or resetting this group changes them for the
    // whole program.
    list.Number(L"ReservedGlyph", 0, g_ReservedGlyph);
    list.Number(L"NotACharGlyph", 0, g_NotACharGlyph);
    list.Number(L"BaseChar", 0, g_MarkBaseChar);
    list.Text(L"HeaderLeft", 0, f.headerLeft);
    list.Text(L"HeaderCenter", 0, f.headerCenter);
    list.Text(L"HeaderRight", 0, f.headerRight);
    list.Text(L"FooterText", 0, f.runningText);
    list.Mark(768);
    list.Number(L"Format2", 768, words.format2);
    list.Mark(770);
    list.Number(L"NamelistColumns", 770, f.namelistColumns);
    list.Mark(1024);
    list.Number(L"PrintSelected", 1024, printSelected);
    // No value follows this mark, but it matters: from 1025 on, UnpackModeWord reads the
    // extensions from bits 28-31.
    list.Mark(1025);
    list.Mark(1040);
    list.Text(L"DateFormat", 1040, f.datePattern);
    list.Text(L"NumberFormat", 1040, f.pageNumberPattern);
    list.Text(L"IsoHeaderLeft", 1040, f.isoHeaderLeft);
    list.Text(L"IsoHeaderRight", 1040, f.isoHeaderRight);
    list.Text(L"Reserved", 1040, f.reservedText);
    list.Text(L"ReservedIso", 1040, f.reservedIsoText);
    list.Text(L"NonCharacterIso", 1040, f.nonCharacterIsoText);
    list.Text(L"RowIso", 1040, f.rowIsoText);
    list.Text(L"HexIso", 1040, f.hexIsoText);
    list.Text(L"NameIso", 1040, f.nameIsoText);
    list.Text(L"PlaneIso", 1040, f.planeIsoText);
    list.Text(L"GroupIso", 1040, f.groupIsoText);
    list.Text(L"SingleRow", 1040, f.singleRowText);
    list.Text(L"MultiRow", 1040, f.multiRowText);
    list.Mark(1041);
    list.Number(L"HighlightFGAlt", 1041, f.highlightFg[1]);
    list.Number(L"HighlightBGAlt", 1041, f.highlightBg[1]);
    list.Mark(1280);
    list.Number(L"PaperWidth", 1280, f.paperWidth);
    list.Number(L"PaperHeight", 1280, f.paperHeight);
    list.Number(L"PageWidth", 1280, f.pageWidth);
    list.Number(L"PageHeight", 1280, f.pageHeight);
    list.Mark(1281);
    list.Number(L"PrintScale", 1281, f.printScale);
    list.Mark(1296);
    list.Number(L"UseHighlight", 1296, f.useHighlight[0]);
    list.Number(L"UseHighlightAlt", 1296, f.useHighlight[1]);
    // Also without values. It takes the stored version past 1298, where UnpackModeWord stops
    // treating the four extensions as one choice.
    list.Mark(1299);
    list.Mark(1312);
    list.Mark(1553);
    list.Number(L"UseHighlightThree", 1553, f.useHighlight[2]);
    list.Number(L"UseHighlightFour", 1553, f.useHighlight[3]);
    list.Number(L"HighlightFGThree", 1553, f.highlightFg[2]);
    list.Number(L"HighlightBGThree", 1553, f.highlightBg[2]);
    list.Number(L"HighlightFGFour", 1553, f.highlightFg[3]);
    list.Number(L"HighlightBGFour", 1553, f.highlightBg[3]);
    list.Number(L"SubheadColor", 1553, f.subheadColor);
    list.Number(L"TitleColor", 1553, f.titleColor);
    list.Number(L"BlockHeadColor", 1553, f.blockHeadColor);
    list.Number(L"FooterColor", 1553, f.footerColor);
    list.Mark(kCurrentVersion);
}

CBookState::CBookState(HINSTANCE module)
    : charsetType(CharsetType::Defined), printSelected(0), module(module), modified(false),
      storedAsciiQuoteOffset(0), storedAsciiQuoteLimit(0x02FF) {
    // Opening resets the group, which loads texts through module, so the members must be
    // initialised before this call. In the constructor body the object is already a CBookState, so
    // virtual calls reach the overrides of this class.
    Open(SettingsKeyPath(L"Configuration").Chars());
    modified = false;
}

CBookState::~CBookState() {
    // The write-back has to happen in this destructor: once it ends, format is destroyed and
    // virtual calls no longer reach this class's Save.
    if (!g_DiscardOnExit)
        SaveToRegistry();
}

// "Version" goes in front of each run of values that readers expect from it on, so that a save that
// stops part way leaves the version of what it wrote.
void CBookState::Save(HKEY key) {
    CStoredWords words(format);
    CValueList values;
    BindValues(values, words);
    // "Version" drops to 768 at the first mark and climbs from there. A save that stops just after
    // the 1280 mark leaves 1280, and the next Load then skips "PrintScale" and the later values,
    // which keep their defaults.
    for (int i = 0; i < values.Count(); ++i) {
        const CValueList::Value& value = values[i];
        if (value.kind == CValueList::VersionMark)
            SaveDword(key, L"Version", value.version);
        else if (value.kind == CValueList::TextValue)
            SaveText(key, value.name, static_cast<const wchar_t*>(value.field));
        else
            SaveDword(key, value.name, value.Get());
    }
    modified = false;
}

// The flag words are read in their stored forms, which start from the defaults' so that one that
// cannot be read keeps its default, and are unpacked together at the end.
void CBookState::Load(HKEY key) {
    modified = false;
    DWORD version = ReadRegVersion(key);
    if (version == 0)
        return;
    // Version 1296 can have "UseHighlight" too. The walk below runs later, so a stored value
    // overrides what is derived here.
    if (version <= 1296) {
        // Before "UseHighlight" existed, property 4007 without a subproperty turned the first
        // highlight on.
        DWORD property = 0, subProperty = 0;
        if (QueryRegDword(key, L"Property", property) == ERROR_SUCCESS &&
            QueryRegDword(key, L"SubProperty", subProperty) == ERROR_SUCCESS)
            format.useHighlight[0] = property == 4007 && subProperty == 0;
    }
    CStoredWords words(format);
    CValueList values;
    BindValues(values, words);
    for (int i = 0; i < values.Count(); ++i) {
        const CValueList::Value& value = values[i];
        if (value.kind == CValueList::VersionMark || value.version > version)
            continue;
        if (value.kind == CValueList::TextValue) {
            auto* field = static_cast<wchar_t*>(value.field);
            COwnedString text(field);
            if (LoadText(key, value.name, text, kFormatTextSize))
                CopyTextN(field, text.Chars(), kFormatTextSize - 1);
        } else {
            // Starts from the current value, and the field is written only after a successful
            // read, so one bad entry does not disturb the others.
            DWORD number = value.Get();
            if (LoadDword(key, value.name, number))
                value.Set(number);
        }
    }
    // Up to version 1296 the third tab followed the second.
    if (version <= 1296)
        format.tabs[2] = format.tabs[1];
    // Both assignments replace the whole word, so bits that neither stored form holds come out
    // clear. SetViewFlags has to come last, because it applies the rules of the view style to
    // these two words and would otherwise have its changes overwritten.
    format.displayFlags = UnpackDisplayWord(words.format, words.format2);
    format.layoutFlags = UnpackLayoutWord(words.format, words.format2);
    format.SetViewFlags(UnpackModeWord(words.mode, version), ViewFlag::All);
}

// Besides the format, this sets the globals for quoting and glyphs. Load relies on it having run,
// since values that are absent or too new for the stored version keep what is set here.
void CBookState::Reset() {
    // 8.5 by 11 inches at 1440 twips to the inch, for paper and page alike.
    format.paperWidth = format.pageWidth = 12240;
    format.paperHeight = format.pageHeight = 15840;
    format.printScale = 100;
    charsetType = CharsetType::Defined;
    format.codePage = 1200;
    for (int i = 0; i < 4; ++i) {
        format.highlightFg[i] = format.highlightBg[i] = kNoColor;
        format.useHighlight[i] = 0;
    }
    printSelected = 0;
    // HeadersOnScreen, DefaultFooter, AutomaticHeaders, PageNumberInFooter and DateInFooter: bit 7
    // and bits 19-22. Both words are set ahead of SetViewFlags below, which adjusts them to the
    // view style.
    format.layoutFlags = 0x780080;
    format.displayFlags = DisplayFlag::MarkUnassigned | DisplayFlag::BlankMissingGlyphs;
    // The body is 10080 by 13680 twips, or 7 by 9.5 inches.
    SetRect(&format.body, 720, 1080, 10800, 14760);
    SetRect(&format.header, 720, 288, 10800, 720);
    SetRect(&format.footer, 720, 15120, 10800, 25200);
    format.startingPlane = format.startingPage = format.startingChapter = format.startingTable = 1;
    const short indents[] = {0, 0, 360, 360, 360};
    for (int i = 0; i < 5; ++i)
        format.indents[i] = indents[i];
    // 0.3 and 0.6 inch.
    const short tabs[] = {360, 3 * 1440 / 10, 6 * 1440 / 10, 720};
    for (int i = 0; i < 4; ++i)
        format.tabs[i] = tabs[i];
    format.lineSpacing[0] = 20;
    format.lineSpacing[1] = 15;
    format.lineSpacing[2] = -30;
    format.subheadSpacing = 90;
    format.maxLineHeight = 0;
    format.namelistColumns = 2;
    // Bits 0-2 are zero, which is the Index view. Also off are Combination, FileStatistics,
    // MultiColumnHan, VariationSummaries and ProposalStyle; the other choices are on, and
    // AllBlocksShown is derived.
    format.SetViewFlags(0x3E6FFE0, ViewFlag::All);
    g_AsciiQuoteOffset = storedAsciiQuoteOffset = 0;
    g_ReservedGlyph = 0x25A8;
    g_NotACharGlyph = 0x2588;
    g_MarkBaseChar = 0x25CC;
    format.cellWidth = 633;
    format.cellHeight = 792;
    LoadDefaultText(format.runningText, IDS_PRINTED_USING);
    LoadDefaultText(format.datePattern, IDS_DATE_PATTERN);
    LoadDefaultText(format.pageNumberPattern, IDS_PAGE_NUMBER_PATTERN);
    LoadDefaultText(format.isoHeaderLeft, IDS_ISO_HEADER_LEFT);
    LoadDefaultText(format.isoHeaderRight, IDS_ISO_HEADER_RIGHT);
    LoadDefaultText(format.reservedText, IDS_RESERVED_TEXT);
    LoadDefaultText(format.reservedIsoText, IDS_RESERVED_ISO_TEXT);
    LoadDefaultText(format.nonCharacterIsoText, IDS_NONCHARACTER_ISO_TEXT);
    LoadDefaultText(format.rowIsoText, IDS_ROW_ISO_TEXT);
    LoadDefaultText(format.hexIsoText, IDS_HEX_ISO_TEXT);
    LoadDefaultText(format.nameIsoText, IDS_NAME_ISO_TEXT);
    LoadDefaultText(format.planeIsoText, IDS_PLANE_ISO_TEXT);
    LoadDefaultText(format.groupIsoText, IDS_GROUP_ISO_TEXT);
    LoadDefaultText(format.singleRowText, IDS_SINGLE_ROW_TEXT);
    LoadDefaultText(format.multiRowText, IDS_MULTI_ROW_TEXT);
    format.subheadColor = format.titleColor = format.blockHeadColor = format.footerColor = kNoColor;
}

void CBookState::Reopen(const wchar_t* keyPath) {
    Open(keyPath);
    modified = false;
}

// LoadStringW cuts the text to the field and writes nothing for a missing entry.
void CBookState::LoadDefaultText(wchar_t* text, int id) const {
    // Without this a missing entry would leave the previous text in place; now it gives an empty
    // one.
    text[0] = L'\0';
    LoadStringW(module, id, text, kFormatTextSize);
}

// The second build runs inside the handler, so a CExcept it throws goes on to the caller, while
// bad_alloc from either build ends in the outer handler and gives null. An object whose
// constructor threw never runs ~CBookState, so the failed first build does not write its
// half-loaded values back from there.
std::unique_ptr<CBookState> CreateBookState(HINSTANCE module) {
    g_StateUseDefaultsOnce = false;
    try {
        try {
            return std::make_unique<CBookState>(module);
        } catch (const CExcept& e) {
            e.Report(nullptr);
            // Must be set before the second build, which would otherwise take the same path as the
            // first.
            g_StateUseDefaultsOnce = true;
            return std::make_unique<CBookState>(module);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
