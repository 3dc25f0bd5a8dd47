/*
 * Answers font IDs with fonts: fixed IDs from an array of references, higher ones from the dynamic
 * table, and unknown ones with the default font. IDs 0-4 are the main font and scaled copies of
 * it; the other fixed IDs are made from text descriptions, which Load reads, Save writes and
 * LoadDefaults takes from the resources. Group operations and edits of the fixed fonts hold
 * g_FontTableLock, and dynamic names and loads hold the dynamic table's own lock. Where both are
 * needed, the table lock is taken first.
 */
#include "fonts/fonttable/FontTable.h"
#include "chardata/project/DataFileSlots.h"
#include "chardata/project/ProjState.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetAlgebra.h"
#include "core/settings/Registry.h"
#include "core/text/Modules.h"
#include "core/win/CriticalSectionLock.h"
#include "fonts/fontlists/CombinedFontLoader.h"
#include "fonts/fontlists/FontParser.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/CombinedFont.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <memory>

CFontTable* g_FontTable = nullptr;

namespace {

// Tries of the lock after the first, 10 ms apart: the table's own group operations wait longer than
// the user's edits, which give up so that the interface stays responsive.
constexpr int kGroupRetries = 25;
// About 50 ms of waiting, against 250 ms for the group operations.
constexpr int kEditRetries = 5;
// Longest stored description read, in units without the NUL.
constexpr int kEntryCapacity = 256;
// The main font's size that IDs 1-4 are scaled from.
constexpr int kMainFontSize = 22;

void ThrowUnlessOwned(CCriticalSectionTryLock& lock) {
    if (!lock.RetryEnter(kGroupRetries))
        throw CExcept(IDS_FONT_TABLE_BUSY);
}

void CheckName(const wchar_t* name) {
    if (!name)
        throw CNullPointerException();
    if (!*name)
        throw CInvalidArgsException();
}

// IDs 0-4 have no default description, so they go straight to the display name; a string that
// cannot be loaded falls back to it too.
CRefString DefaultText(FontId fixed) {
    CRefString text;
    if (fixed < kFirstStoredFontId || !text.LoadFromResource(g_ResourceModule, DefaultEntryStringId(fixed)))
        text.AssignText(FixedFontInfo(fixed).displayName);
    return text;
}

// A copy in the same style (the caller's reference), or null.
CFont* CopyAt(CFont* font, int size) {
    return font->CreateCopy(size, -1, -1, -1);
}

// A copy at numerator twenty-seconds of the font's nominal size: the size of a combined font is
// that of the element the calling thread used last.
CFont* CopyAtScale(CFont* font, int numerator) {
    // MulDiv rounds to the nearest size: a nominal 30 at numerator 10 gives 300 / 22 = 13.6, so
    // 14.
    return CopyAt(font, MulDiv(font->GetNominalSize(), numerator, kMainFontSize));
}

} // namespace

// Splits a reference such as *(cjk.cfl$GSOURCE) into the file cjk.cfl and the section GSOURCE. Any
// other text answers false and leaves both outputs untouched. The first closing parenthesis ends
// the reference; without one it runs to the end of the text.
bool ParseCombinedFontRef(const wchar_t* text, CRefString& file, CRefString& section) {
    if (!text || wcsncmp(text, L"*(", 2) != 0 || !wcsstr(text, L".cfl"))
        return false;
    const wchar_t* start = text + 2;
    const wchar_t* close = wcschr(start, L')');
    int length = close ? static_cast<int>(close - start) : static_cast<int>(wcslen(start));
    int dollar = length - 1;
    // Searched from the end, so that a file name may itself contain a dollar sign. Without any,
    // dollar ends at -1 and the whole text is the file.
    while (dollar >= 0 && start[dollar] != L'$')
        --dollar;
    file.AssignText(L"");
    section.AssignText(L"");
    if (dollar < 0) {
        file.AppendTextN(start, length);
    } else {
        file.AppendTextN(start, dollar);
        section.AppendTextN(start + dollar + 1, length - dollar - 1);
    }
    return true;
}

CFont* LoadDynamicFont(const wchar_t* section) {
    if (!g_ProjStateInstance)
        return nullptr;
    // Load's answer only decides whether the path is put back. The font is taken in either case,
    // and callers judge success by null.
    CCombinedFontLoader loader(ProjectFileSlot::FontList, L"Dynamic Fonts File", section, true);
    if (!loader.Load(nullptr))
        loader.RestorePath();
    return loader.TakeFont();
}

// Makes the table on first use. When that throws a CExcept, it is reported and a second table is
// made with g_StateUseDefaultsOnce set; what the second one throws goes to the caller. The pointer
// is set only after the constructor has returned, so nothing the constructor runs may call this
// method, or it would start another table.
CFontTable* CFontTable::GetInstance() {
    if (g_FontTable)
        return g_FontTable;
    try {
        g_FontTable = new CFontTable();
    } catch (const CExcept& e) {
        e.Report(nullptr);
        g_StateUseDefaultsOnce = true;
        g_FontTable = new CFontTable();
    }
    return g_FontTable;
}

CFontTable::CFontTable()
    : fonts(), defaultFont(nullptr), modified(false), loadedVersion(0), modifiedDuringLoad(false) {
    // Table form: the switch is ignored, and the default font has Arial's own coverage.
    defaultFont = CreateFontFromDescription(L"Arial, 22, /X=0000-10FFFF");
    if (!defaultFont)
        throw CNullPointerException();
    try {
        Open(SettingsKeyPath(L"FontTable").Chars());
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the references
        // taken so far are given back here.
        ReleaseFonts();
        throw;
    }
}

void CFontTable::ReleaseFonts() {
    for (CFont*& font : fonts)
        ReleaseReference(font);
    ReleaseReference(defaultFont);
}

CFontTable::~CFontTable() {
    ReleaseFonts();
    {
        // The inner scope leaves the lock before the member that owns it is destroyed. Only the
        // names go here; the dynamic fonts are released by that member's own destructor.
        CCriticalSectionLock hold(dynamic.Lock());
        dynamic.EmptyIndex();
    }
    if (g_FontTable == this)
        g_FontTable = nullptr;
}

// The font is borrowed and no lock is taken. ID 0xFFFF, which names without a loadable font carry,
// gets null from the dynamic table and so ends at the default font.
CFont* CFontTable::GetFont(FontId id) {
    CFont* font = id < kFixedFontCount ? fonts[id] : dynamic.Get(id);
    return font ? font : defaultFont;
}

// Takes no lock of its own; the callers that need one hold it around the call.
void CFontTable::SetFont(CFont* font, FontId fixed) {
    if (fixed >= kFixedFontCount)
        throw CIndexOutOfRangeException(fixed);
    if (!font)
        throw CNullPointerException();
    // Referenced before the old font is released, so that setting the font already in place does
    // not free it.
    font->AddReference();
    ReleaseReference(fonts[fixed]);
    fonts[fixed] = font;
    // IDs 0-4 are not saved, so a change to them alone does not make the table modified.
    if (fixed >= kFirstStoredFontId)
        modified = true;
}

void CFontTable::SetMainFont(CFont* font) {
    if (!font)
        throw CNullPointerException();
    // ResetMainFont and Reset arrive with this lock already held, which works because a critical
    // section lets its owner enter again.
    CCriticalSectionLock hold(g_FontTableLock.Get());
    // A main font of nominal size 22 gives list fonts of 10, a popup font of 41 and a popup Han
    // font of 40. Each copy's own reference goes at the end of the method and leaves those of the
    // table. A copy that could not be made is null and throws from SetFont.
    SetFont(font, FixedFont::ChartFont);
    // One copy serves both list fonts.
    CReleaseReference<CFont> list(CopyAtScale(font, 10));
    SetFont(list.Get(), FixedFont::NamelistFont);
    SetFont(list.Get(), FixedFont::OtherLine);
    CReleaseReference<CFont> popup(CopyAtScale(font, 41));
    SetFont(popup.Get(), FixedFont::PopUpFont);
    CReleaseReference<CFont> han(CopyAtScale(font, 40));
    SetFont(han.Get(), FixedFont::PopUpHan);
}

void CFontTable::ResetMainFont(CFont* font) {
    CCriticalSectionLock hold(g_FontTableLock.Get());
    {
        // Taken inside the table lock, the order to keep everywhere, and left again before the
        // fonts are replaced.
        CCriticalSectionLock names(dynamic.Lock());
        dynamic.EmptyIndex();
    }
    SetMainFont(font);
}

bool CFontTable::EditFont(FontId fixed, HWND owner) {
    if (fixed >= kFixedFontCount)
        throw CIndexOutOfRangeException(fixed);
    CCriticalSectionTryLock lock(g_FontTableLock.Get());
    // An ID without a font is refused in the same way as a busy table.
    if (!lock.RetryEnter(kEditRetries) || !fonts[fixed])
        return false;
    // The dialog works on a copy, so cancelling leaves the table's font as it was. The table lock
    // stays held until the method returns, hence also while the dialog is open.
    CReleaseReference<CFont> copy(CopyAt(fonts[fixed], fonts[fixed]->GetNominalSize()));
    if (!copy.Get() || !copy->EditInteractive(owner))
        return false;
    SetFont(copy.Get(), fixed);
    // SetFont marks only IDs from 5 on; an edit of a font derived from the main font counts as a
    // change too.
    modified = true;
    return true;
}

// False leaves the entry with the font it had. The text is either a plain description or a
// reference into the CJK font list.
bool CFontTable::SetEntry(const wchar_t* text, FontId fixed) {
    if (fixed >= kFixedFontCount)
        throw CIndexOutOfRangeException(fixed);
    CReleaseReference<CFont> font(EntryFont(text, fixed));
    if (!font.Get())
        return false;
    SetFont(font.Get(), fixed);
    return true;
}

// Waits for the lock as long as it takes, unlike the edits that give up after a few tries.
bool CFontTable::SetEntryLocked(FontId fixed, const wchar_t* text) {
    CCriticalSectionLock hold(g_FontTableLock.Get());
    return SetEntry(text, fixed);
}

bool CFontTable::SetDefaultEntry(FontId fixed) {
    CRefString text;
    text.LoadFromResource(g_ResourceModule, DefaultEntryStringId(fixed));
    return SetEntry(text.Chars(), fixed);
}

CFont* CFontTable::EntryFont(const wchar_t* text, FontId fixed) {
    CRefString file, section;
    if (!ParseCombinedFontRef(text, file, section))
        return CreateFontFromDescription(text);
    const wchar_t* source = FixedFontInfo(fixed).sourceSection;
    // The section in the text is only compared, never used: for ID 28 a reference to JSOURCE shows
    // the text JSOURCE!=TSOURCE and still loads TSOURCE. A reference without a section passes
    // silently.
    if (section.Length() > 0 && wcscmp(section.Chars(), source) != 0) {
        CRefString sections(section);
        sections.AppendText(L"!=");
        sections.AppendText(source);
        CRefString entry(DefaultText(fixed));
        entry.AppendText(L":");
        entry.AppendText(text);
        ShowFormattedMessage2(IDS_FONT_SECTION_IGNORED, sections.Chars(), entry.Chars());
    }
    return LoadCjkSource(file.Chars(), fixed);
}

// The project's CJK font list serves every source; only the G source's reference names the file,
// which then becomes the project's.
CFont* CFontTable::LoadCjkSource(const wchar_t* file, FontId fixed) {
    CProjState* project = g_ProjStateInstance;
    if (!project)
        return nullptr;
    const wchar_t* listed = project->GetSlotPath(ProjectFileSlot::CJKFontList);
    // The T source (ID 28) takes the project's list even when its text names another file. While
    // the project has none, it too goes by the file in its text.
    CRefString path(fixed != FixedFont::GSource && *listed ? listed : file);
    CCombinedFontLoader loader(ProjectFileSlot::CJKFontList, L"CJK Fonts File",
                               FixedFontInfo(fixed).sourceSection, false);
    if (!loader.Locate(path.Chars())) {
        loader.RestorePath();
        return nullptr;
    }
    loader.Load(nullptr);
    CCombinedFont* font = loader.TakeFont();
    // Load clears this flag before it reads the entries and makes it the table's modified state at
    // its end.
    if (font && (loader.NeedsReload() || loader.IsOtherPath(path.Chars())))
        modifiedDuringLoad = true;
    return font;
}

// False means either that the lock stayed busy or that ResizeFont changed nothing.
bool CFontTable::TryResizeFont(FontId id, int size) {
    CCriticalSectionTryLock lock(g_FontTableLock.Get());
    return lock.RetryEnter(kEditRetries) && ResizeFont(size, id);
}

// Takes fixed IDs and 0xFFFF, which stands for the default font; dynamic IDs throw. False means
// that the size was already right or that no copy could be made.
bool CFontTable::ResizeFont(int size, FontId id) {
    if (id != kDefaultFontId && id >= kFixedFontCount)
        throw CIndexOutOfRangeException(id);
    CFont* font = id == kDefaultFontId ? defaultFont : fonts[id];
    if (!font)
        throw CNullPointerException();
    if (font->GetNominalSize() == size)
        return false;
    CReleaseReference<CFont> copy(CopyAt(font, size));
    if (!copy.Get())
        return false;
    if (id != kDefaultFontId) {
        SetFont(copy.Get(), id);
        return true;
    }
    // The default font is no entry of the array, so SetFont cannot replace it. Detach hands the
    // copy's reference over, where SetFont would have taken one of its own.
    defaultFont->Release();
    defaultFont = copy.Detach();
    return true;
}

// Unites the coverage of those elements of the main font that have the face, compared without
// regard to case; the caller owns the reference. Null means only that the lock stayed busy. A main
// font that is not combined, a null face and a face that no element has all throw.
CBitSet* CFontTable::GetFaceCoverage(const wchar_t* face) {
    CCriticalSectionTryLock lock(g_FontTableLock.Get());
    if (!lock.RetryEnter(kEditRetries))
        return nullptr;
    CFont* main = fonts[FixedFont::ChartFont];
    if (!main || !main->IsCombined() || !face)
        throw CExceptSound();
    auto* combined = static_cast<CCombinedFont*>(main);
    CReleaseReference<CBitSet> coverage;
    for (int i = 0; i < combined->ElementCount(); ++i) {
        CSingleFont* element = combined->ElementAt(i);
        if (_wcsicmp(element->GetFaceName(), face) != 0)
            continue;
        // Made at the first match, so that a null set after the loop means no element had the
        // face.
        if (!coverage.Get())
            coverage.Reset(new CBitSet());
        CReleaseReference<CBitSet> covered(element->GetCoverage());
        // An element that reports no coverage counts as covering every code point.
        if (covered.Get())
            UnionInto(covered.Get(), coverage.Get());
        else
            coverage->AddRange(0, 0x10FFFF);
    }
    if (!coverage.Get())
        throw CExceptSound();
    return coverage.Detach();
}

// The caller gets an array with one more reference to each font, so fonts replaced meanwhile live
// until ReleaseFontSnapshot. IDs without a font stay null in it.
CFont** CFontTable::SnapshotFonts() {
    auto** snapshot = new CFont*[kFixedFontCount];
    for (int i = 0; i < kFixedFontCount; ++i) {
        snapshot[i] = fonts[i];
        if (snapshot[i])
            snapshot[i]->AddReference();
    }
    return snapshot;
}

void CFontTable::ReleaseFontSnapshot(CFont** snapshot) {
    if (!snapshot)
        return;
    for (int i = kFixedFontCount - 1; i >= 0; --i)
        ReleaseReference(snapshot[i]);
    delete[] snapshot;
}

void CFontTable::LoadDefaults() {
    CReleaseReference<CFont> main(g_LastChosenFace[0]
                                      ? new CCombinedFont(g_LastChosenFace, g_LastChosenSize)
                                      : new CCombinedFont(L"Lucida Sans Unicode", kMainFontSize));
    // The main font comes first and fills IDs 0-4; the loop then goes from ID 46 down to 5. An
    // entry whose default cannot be made keeps the font it had.
    SetMainFont(main.Get());
    for (int id = kFixedFontCount - 1; id >= kFirstStoredFontId; --id)
        SetDefaultEntry(static_cast<FontId>(id));
    // Cleared last, because SetFont has set it for the entries just made.
    modified = false;
}

void CFontTable::Reset() {
    CCriticalSectionTryLock lock(g_FontTableLock.Get());
    ThrowUnlessOwned(lock);
    // The fonts replaced are freed only once the new ones stand.
    CFont** snapshot = SnapshotFonts();
    try {
        LoadDefaults();
    } catch (...) {
        // Only the extra references are given back: entries already replaced are not restored.
        ReleaseFontSnapshot(snapshot);
        throw;
    }
    ReleaseFontSnapshot(snapshot);
    // Reached only when the defaults have loaded, so a failure leaves the dynamic names in place.
    // The table lock is still held here, which keeps the order of the two locks.
    CCriticalSectionLock names(dynamic.Lock());
    dynamic.EmptyIndex();
}

// A table of a later version is saved only when the user agrees; No ends the save as a failure
// without a box of its own, so that an export writes no file either.
void CFontTable::Save(HKEY key) {
    if (loadedVersion > kVersion &&
        ShowMessageId(nullptr, IDS_FONT_TABLE_SAVE_LATER_VERSION, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        throw CExceptSound();
    // Taken after the question, so that the table is not locked while the box waits for an answer.
    CCriticalSectionTryLock lock(g_FontTableLock.Get());
    ThrowUnlessOwned(lock);
    WriteRegDword(L"Version", key, kVersion);
    // The count covers the stored IDs only: 47 - 5 = 42. Load adds the 5 again.
    WriteRegDword(g_FontValueNames[0], key, kFixedFontCount - kFirstStoredFontId);
    modified = false;
    // With the charset, so that a table saved and loaded again has the same fonts.
    for (int id = kFixedFontCount - 1; id >= kFirstStoredFontId; --id) {
        if (!fonts[id])
            continue;
        CRefString description;
        fonts[id]->GetDescription(description, true, false);
        WriteRegString(description.Chars(), key, FontValueName(static_cast<FontId>(id)));
    }
}

void CFontTable::Load(HKEY key) {
    CCriticalSectionTryLock lock(g_FontTableLock.Get());
    ThrowUnlessOwned(lock);
    // Works in two passes: first the texts are read, then fonts are made from them. A value that
    // cannot be read ends the first pass, and the entries before it still take effect.
    modifiedDuringLoad = false;
    loadedVersion = ReadRegVersion(key);
    // Version 0 leaves the fonts and the modified state as they were.
    if (loadedVersion == 0)
        return;
    if (loadedVersion > kVersion)
        ShowMessageId(nullptr, IDS_FONT_TABLE_LATER_VERSION, MB_ICONEXCLAMATION);
    DWORD stored = 0;
    if (QueryRegDword(key, g_FontValueNames[0], stored) != ERROR_SUCCESS)
        stored = 0;
    // n is the end of the stored IDs: a count of 16 gives 21, and 42 or more gives 47. The count
    // is compared before 5 is added, so a huge one cannot overflow. A missing count gives 5, which
    // means no stored entries at all.
    int n = stored >= kFixedFontCount - kFirstStoredFontId ? kFixedFontCount
                                                           : static_cast<int>(stored) + kFirstStoredFontId;
    bool withCjk = loadedVersion > kVersionWithoutCjkSources;
    std::unique_ptr<CRefString[]> texts(new CRefString[kFixedFontCount]);
    int readEnd = n;
    for (int id = kFirstStoredFontId; id < n; ++id) {
        // Their texts stay empty, and the second pass skips the same IDs.
        if (!withCjk && IsCjkSourceId(static_cast<FontId>(id)))
            continue;
        wchar_t buffer[kEntryCapacity + 1];
        try {
            ReadRegString(kEntryCapacity + 1, FontValueName(static_cast<FontId>(id)), key, buffer);
        } catch (const CExcept&) {
            readEnd = id;
            break;
        }
        texts[id].AssignText(buffer);
    }
    bool cjkGoesOn = true;
    for (int id = kFirstStoredFontId; id < readEnd; ++id) {
        FontId fixed = static_cast<FontId>(id);
        bool cjk = IsCjkSourceId(fixed);
        if (cjk && (!withCjk || !cjkGoesOn))
            continue;
        // The order of the conditions matters: only a CJK source that failed asks whether to go
        // on. Any answer but Yes skips the remaining CJK sources; other entries that fail keep
        // their former font without a question.
        if (!SetEntry(texts[id].Chars(), fixed) && cjk &&
            ShowMessageIdArg(IDS_FONT_TABLE_CJK_SOURCE_FAILED, FixedFontInfo(fixed).displayName,
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            cjkGoesOn = false;
    }
    // Tables of before the two header fonts of their own had the page header's font there; only
    // what was not stored follows it.
    if (n <= FixedFont::PageHeaderRight && fonts[FixedFont::PageHeader]) {
        for (FontId id : {FixedFont::PageHeaderLeft, FixedFont::PageHeaderRight}) {
            // With a count of 17, n is 22: the left header (ID 21) was stored and is kept, and
            // only the right one (ID 22) gets a copy.
            if (id < readEnd)
                continue;
            CFont* header = fonts[FixedFont::PageHeader];
            CReleaseReference<CFont> copy(CopyAt(header, header->GetNominalSize()));
            if (copy.Get())
                SetFont(copy.Get(), id);
        }
    }
    // Replaces the true that SetFont left behind: a table just loaded counts as changed only if
    // the CJK font list was found changed or elsewhere.
    modified = modifiedDuringLoad;
}

// Dynamic fonts.

FontId CFontTable::GetFontId(const wchar_t* name) {
    CheckName(name);
    CCriticalSectionLock hold(dynamic.Lock());
    HashObjectFontID* entry = dynamic.Find(name);
    if (!entry)
        throw CKeyUndefinedException(name);
    // A name whose font failed to load does not throw but answers 0xFFFF, which GetFont turns into
    // the default font.
    return entry->id;
}

// Reserves an ID without loading anything; GetFont answers it with the default font until
// SetDynamicFont supplies one.
FontId CFontTable::AddFontName(const wchar_t* name) {
    CheckName(name);
    CCriticalSectionLock hold(dynamic.Lock());
    return dynamic.Register(name);
}

// A name already filed throws from Register. False leaves the name filed, with the default font's
// ID.
bool CFontTable::AddDynamicFont(const wchar_t* name) {
    CheckName(name);
    CCriticalSectionLock hold(dynamic.Lock());
    return LoadDynamicInto(dynamic.Register(name), name);
}

FontId CFontTable::FindOrAddDynamicFont(const wchar_t* name) {
    CheckName(name);
    CCriticalSectionLock hold(dynamic.Lock());
    // Names that failed before are found here too, so their load is not tried again until the
    // index is emptied.
    if (HashObjectFontID* entry = dynamic.Find(name))
        return entry->id;
    LoadDynamicInto(dynamic.Register(name), name);
    // Read from the entry, not from Register's answer: after a failed load the entry holds 0xFFFF.
    return dynamic.Find(name)->id;
}

// Another thread's load runs with the deferring seam: the layout thread must not show a box, and
// what the user would have seen waits for ShowDeferredMessages.
bool CFontTable::LoadDynamicInto(FontId id, const wchar_t* section) {
    HashObjectFontID* entry = dynamic.Find(section);
    // Set before the load, so that a failure or an exception leaves the name on the default font
    // and not on an ID without one. The ID from Register is then spent.
    entry->id = kDefaultFontId;
    std::unique_ptr<CDeferringModalSeam> deferring = dynamic.DeferOnOtherThreads();
    CReleaseReference<CFont> font(LoadDynamicFont(section));
    if (!font.Get())
        return false;
    dynamic.Store(id, font.Get());
    // The name gets its own ID only once the font stands at it.
    entry->id = id;
    return true;
}

bool CFontTable::AddDynamicOtherFont(const wchar_t* name) {
    CheckName(name);
    CCriticalSectionLock hold(dynamic.Lock());
    return AddOtherLocked(name);
}

// For a name such as Arrow, files Arrow_other with a copy of Arrow's font at 10/22 of its size:
// nominal 44 gives 20. The base name must be in the index already. Needs the dynamic lock held by
// the caller.
bool CFontTable::AddOtherLocked(const wchar_t* name) {
    HashObjectFontID* base = dynamic.Find(name);
    if (!base)
        throw CKeyUndefinedException(name);
    FontId baseId = base->id;
    CRefString other(name);
    other.AppendText(L"_other");
    FontId id = dynamic.Register(other.Chars());
    HashObjectFontID* entry = dynamic.Find(other.Chars());
    entry->id = kDefaultFontId;
    // Made before the check of the base font, so that the box shown there is kept back as well
    // when another thread calls.
    std::unique_ptr<CDeferringModalSeam> deferring = dynamic.DeferOnOtherThreads();
    CFont* font = dynamic.Get(baseId);
    if (baseId == kDefaultFontId || !font) {
        CRefString section(L"$");
        section.AppendText(name);
        ShowMessageIdArg(IDS_FONT_LIST_ENTRY_MISSING, section.Chars(), MB_ICONEXCLAMATION);
        return false;
    }
    CReleaseReference<CFont> copy(CopyAtScale(font, 10));
    if (!copy.Get())
        return false;
    dynamic.Store(id, copy.Get());
    entry->id = id;
    return true;
}

void CFontTable::SetDynamicFont(FontId id, CFont* font) {
    if (id < kFirstDynamicFontId || id == kDefaultFontId)
        throw CIndexOutOfRangeException(id);
    if (!font)
        throw CNullPointerException();
    {
        CCriticalSectionLock hold(dynamic.Lock());
        if (id > dynamic.NextId())
            throw CIndexOutOfRangeException(id);
        // The next free ID may be given without a name and is reserved here. Any higher ID has
        // thrown above, so the positions have no gaps.
        if (id == dynamic.NextId())
            dynamic.Reserve();
        // An empty position can be filled under the dynamic lock alone, since no page can be
        // drawing with a font from it.
        if (!dynamic.Get(id)) {
            dynamic.Store(id, font);
            return;
        }
    }
    // A font in use may be replaced only while no layout runs; the table lock comes first.
    CCriticalSectionLock table(g_FontTableLock.Get());
    // The first hold ended with the block above. Asking for the table lock inside it would reverse
    // the order ResetMainFont and Reset use, and two threads could wait for each other forever.
    CCriticalSectionLock hold(dynamic.Lock());
    dynamic.Store(id, font);
}

// Neither of the two locks is taken here, so the boxes do not hold up a layout while they wait for
// the user.
int CFontTable::ShowDeferredMessages(HWND owner) {
    return dynamic.Deferred().ShowAll(owner);
}
