/*
 * Builds a combined font from a font list file. LoadCombinedFont parses the file into records,
 * stores the flags and the name on the font, and passes the records to CreateCombinedFontElements,
 * which adds one element per font it can create and reports entries that were substituted or are
 * unused. Flags travel through the font: the second step starts from those the first stored and
 * writes back its own. Each added element also goes to CheckSurrogateSupport, which may ask the
 * user one question per run.
 */
#include "fonts/fontlists/CombinedFontLoad.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetAlgebra.h"
#include "core/settings/Registry.h"
#include "core/base/Messages.h"
#include "core/win/SelectObject.h"
#include "fonts/draw/SharedContext.h"
#include "fonts/fontlists/FontParser.h"
#include "fonts/fontlists/FontRecList.h"
#include "fonts/model/CombinedFont.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

constexpr const wchar_t* kSourceKind = L"Combined Font List";

// Set once the question was asked or found needless, for the rest of the run.
volatile LONG g_SurrogateCheckDone = 0;

bool IsNt6OrLater() {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion >= 6;
}

bool BeginsWithIgnoringCase(const wchar_t* text, const wchar_t* prefix) {
    // The length test keeps the comparison, which is given n units of both strings, from reading
    // past the end of a shorter text.
    int n = static_cast<int>(wcslen(prefix));
    return static_cast<int>(wcslen(text)) >= n &&
           CompareStringW(GetThreadLocale(), NORM_IGNORECASE, text, n, prefix, n) == CSTR_EQUAL;
}

// Whether the element draws some supplementary code point with a glyph code beyond the BMP.
bool DrawsSupplementaryGlyphs(CSingleFont* element) {
    CReleaseReference<CBitSet> coverage(element->GetCoverage());
    for (unsigned c = 0x10000; c <= 0x10FFFF; ++c) {
        // With a coverage set the loop jumps from member to member: if the first supplementary
        // member is 0x20000, c goes there straight from 0x10000. Without a set every code is
        // tried.
        if (coverage.Get()) {
            c = coverage->FirstMember(c, 0x10FFFF);
            if (c > 0x10FFFF)
                return false;
        }
        if (element->MapCode(c) > 0xFFFF)
            return true;
    }
    return false;
}

// Reports through the names-list style report; false when the user answered Abort.
bool ReportElement(CParseContext& context, int id, const wchar_t* aText, const wchar_t* tText, int line) {
    return ReportParseMessage(context.filePath.Chars(), id, aText, tText, kSourceKind, line, false, false);
}

} // namespace

int LoadCombinedFont(CCombinedFont& font, CTextFile& file, CParseContext& context, const wchar_t* section,
                     bool sectionsOnly) {
    CFontRecList records;
    CFontParser parser(&file, section, sectionsOnly);
    int flags = parser.ReadFontList(&records);
    font.SetLoadFlags(flags);
    // Nothing usable was read, so the font is marked failed and gets neither a name nor elements.
    if (flags & (FontListFlag::SectionNotFound | FontListFlag::NoElementsAfterError)) {
        font.SetFailed(true);
        return flags;
    }
    CRefString name(context.filePath);
    if (section && *section) {
        name.AppendText(L"$");
        name.AppendText(section);
    }
    // The name must be set before the elements are created, because IsDefaultFontList reads it to
    // decide whether problems are reported.
    font.SetName(name.Chars());
    font.SetFailed(CreateCombinedFontElements(font, records, context));
    // Read back from the font, since creating the elements may have changed the flags held in the
    // local variable.
    return font.LoadFlags();
}

bool CreateCombinedFontElements(CCombinedFont& font, CFontRecList& records, CParseContext& context) {
    CSharedContextUse screen;
    // Marking the check as done makes CheckSurrogateSupport return at once, so these systems never
    // see its question.
    if (IsNt6OrLater())
        InterlockedExchange(&g_SurrogateCheckDone, 1);
    bool isDefault = IsDefaultFontList(font);
    int flags = font.LoadFlags();
    bool cancelled = false;
    for (int i = 0; i < records.GetCount(); ++i) {
        // An Abort takes effect here, before the next record; the record it was given for is still
        // completed.
        if (cancelled) {
            flags |= FontListFlag::Cancelled;
            break;
        }
        CFontRec* record = records.At(i);
        CSingleFont* element = record->CreateFont();
        if (!isDefault) {
            // SelectsRequestedFace leaves face alone when there is no element, so the report then
            // shows this text as the face obtained.
            wchar_t face[kTextFaceSize] = L"<none>";
            if (!SelectsRequestedFace(screen.Context().Handle(), element, face))
                cancelled =
                    !ReportElement(context, IDS_FONT_SUBSTITUTED, record->faceName, face, record->lineNumber);
            if (!element)
                flags |= FontListFlag::ElementNotCreated;
        }
        if (!element)
            continue;
        // What the elements before it cover is left to them.
        CBitSet* excluded = record->ExcludedSet();
        // If the earlier elements cover 0x20..0x7E and the record excludes 0xA0, this element is
        // told to leave out both. The union is built in a fresh set because the font's coverage
        // must not change with it.
        if (font.ElementCount() > 0) {
            CBitSet* before = font.GetCoverage();
            CBitSet* covered = before ? new CBitSet(*before) : new CBitSet();
            ReleaseReference(before);
            if (excluded) {
                UnionInto(excluded, covered);
                excluded->Release();
            }
            excluded = covered;
        }
        // ExcludeSet stands before the isDefault test so that it runs for default lists too; only
        // the flag and the report are skipped for them.
        if (excluded && !element->ExcludeSet(excluded) && !isDefault) {
            flags |= FontListFlag::UnusedEntry;
            // The report comes first in the condition, so it is shown even after an Abort on the
            // face, and that earlier Abort is kept.
            cancelled = !ReportElement(context, IDS_FONT_UNUSED_ENTRY, record->faceName, nullptr,
                                       record->lineNumber) ||
                        cancelled;
        }
        font.AddElement(element, font.AddSlot(), true);
        CheckSurrogateSupport(element);
    }
    // The flag is set or cleared afresh, whatever the parser left in it; an empty record list ends
    // up here as a failure.
    if (font.ElementCount() == 0)
        flags |= FontListFlag::NoElements;
    else
        flags &= ~FontListFlag::NoElements;
    font.SetLoadFlags(flags);
    if (!(flags & FontListFlag::NoElements))
        font.SetNominalSize(font.ElementAt(0)->GetNominalSize());
    return (flags & FontListFlag::NoElements) != 0;
}

bool IsDefaultFontList(CCombinedFont& font) {
    const wchar_t* name = font.GetName();
    if (!name)
        return false;
    const wchar_t* slash = wcsrchr(name, L'\\');
    const wchar_t* file = slash ? slash + 1 : name;
    // A prefix is enough because a section is appended to the name: "default.cfl$Main" still
    // counts as a default list.
    return BeginsWithIgnoringCase(file, L"default.cfl") || BeginsWithIgnoringCase(file, L"CJKDef.cfl") ||
           BeginsWithIgnoringCase(file, L"CJKDefault.cfl");
}

void CheckSurrogateSupport(CSingleFont* element) {
    // The glyph search comes last because it may try over a million code points; the two cheap
    // tests usually spare it.
    if (!element || g_SurrogateCheckDone || !DrawsSupplementaryGlyphs(element))
        return;
    // Of two threads that both got past the test above, only the one that swaps out 0 goes on to
    // ask. The mark is set before the registry is opened, so a failure there also ends the matter
    // for this run.
    if (InterlockedExchange(&g_SurrogateCheckDone, 1))
        return;
    constexpr const wchar_t* kLanguagePack = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\LanguagePack";
    HKEY opened = nullptr;
    // Write access is requested before the question, so a user who could not change the value is
    // not asked.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kLanguagePack, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &opened) !=
        ERROR_SUCCESS)
        return;
    CRegCloseKey key(opened);
    DWORD value = 0;
    if (QueryRegDword(key.Get(), L"SURROGATE", value) == ERROR_SUCCESS && value == 2)
        return;
    if (ShowMessageId(nullptr, IDS_ENABLE_SURROGATES_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    value = 2;
    RegSetValueExW(key.Get(), L"SURROGATE", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
}

bool SelectsRequestedFace(HDC dc, CFont* font, wchar_t* face) {
    if (!font)
        return false;
    // GDI's font mapper may pick another face for the handle; GetTextFaceW names the one really
    // selected, and face keeps it for the caller's report. The guard puts the previous font back
    // on return.
    CSelectObject selection(dc, font->GetFontHandle());
    int length = GetTextFaceW(dc, kTextFaceSize, face);
    return length > 0 && _wcsicmp(face, font->GetFaceName()) == 0;
}
