#include "chardata/project/SlotFileKind.h"
#include "chardata/project/DataFileSlots.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/text/Modules.h"
#include "core/files/TextFile.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <cwctype>

namespace {

using SlotMask = unsigned long long;
using Slot = ProjectFileSlot;

constexpr SlotMask Bit(int slot) {
    return 1ull << slot;
}

constexpr SlotMask kHighlightSlots = Bit(Slot::HighlightList) | Bit(Slot::HighlightList2) |
                                     Bit(Slot::HighlightList3) | Bit(Slot::HighlightList4);
constexpr SlotMask kFontListSlots = Bit(Slot::FontList) | Bit(Slot::CJKFontList);
constexpr SlotMask kSettingsSlots =
    Bit(Slot::FontTable) | Bit(Slot::ProjectFile) | Bit(Slot::ConfigurationFile);
constexpr SlotMask kNamedSequenceSlots = Bit(Slot::NamedSequencesFile) | Bit(Slot::NamedSequencesProvFile);
constexpr SlotMask kAliasSlots = Bit(Slot::PropertyAliasFile) | Bit(Slot::PropertyValueAliasFile);
// Files of bare code points and ranges.
constexpr SlotMask kCodeListSlots =
    Bit(Slot::CombiningList) | Bit(Slot::CombiningRTLList) | Bit(Slot::CompositionExclusionFile);
// An empty set file, and the provisional named sequences, which may have none yet.
constexpr SlotMask kCommentOnlySlots = Bit(Slot::CombiningList) | Bit(Slot::CombiningRTLList) |
                                       kHighlightSlots | Bit(Slot::NamedSequencesProvFile);
// The files of "code ; value" lines: every slot but those whose files have a form of their own.
constexpr SlotMask kPropertySlots =
    (Bit(Slot::Count) - 1) & ~(Bit(Slot::NameList) | kFontListSlots | kSettingsSlots |
                               Bit(Slot::UnicodeDataFile) | kNamedSequenceSlots | Bit(Slot::NameAliasesFile) |
                               Bit(Slot::UnihanDatabaseFile) | Bit(Slot::StdVariationSequFile));

constexpr int kLinesToDecide = 1000;

bool IsUpper(wchar_t c) {
    return c >= L'A' && c <= L'Z';
}

const wchar_t* SkipBlanks(const wchar_t* p) {
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

// The position of c in the line, or its length when it has none.
size_t Position(const wchar_t* line, wchar_t c) {
    const wchar_t* found = wcschr(line, c);
    return found ? static_cast<size_t>(found - line) : wcslen(line);
}

bool IsFontFilePath(const wchar_t* path) {
    const wchar_t* dot = wcsrchr(path, L'.');
    return dot && (_wcsicmp(dot, L".ttf") == 0 || _wcsicmp(dot, L".ttc") == 0 || _wcsicmp(dot, L".otf") == 0);
}

// "$" lines open the sections of combined font lists; the Han glyph lists name their sources.
SlotMask SectionKinds(const wchar_t* line) {
    for (const wchar_t* head : {L"$$", L"$*", L"$18", L"$FE", L"$ALT"})
        if (wcsncmp(line, head, wcslen(head)) == 0)
            return Bit(Slot::FontList);
    for (const wchar_t* word : {L"SOURCE", L"RADICAL", L"TANGUT", L"SEAL"})
        if (ContainsText(word, line))
            return Bit(Slot::CJKFontList);
    return 0;
}

// A font description: a face, a comma and a size ("Arial, 22").
bool IsFontLine(const wchar_t* line) {
    if (!iswalnum(line[0]) || wcschr(line, L';'))
        return false;
    size_t comma = Position(line, L',');
    return line[comma] && comma < Position(line, L'=') && iswdigit(*SkipBlanks(line + comma + 1));
}

// A settings text line: "Name=value".
bool IsSettingsLine(const wchar_t* line) {
    size_t equals = Position(line, L'=');
    return line[equals] && equals < Position(line, L';') && equals < Position(line, L',') &&
           equals < Position(line, L'#');
}

// "NAME OF THE SEQUENCE;code code...": the name is long, and codes follow it.
bool IsNamedSequenceLine(const wchar_t* line) {
    const size_t kShortestName = 11;
    size_t semicolon = Position(line, L';');
    return IsUpper(line[0]) && line[semicolon] && semicolon >= kShortestName &&
           IsUpperHexDigits(SkipBlanks(line + semicolon + 1), 4);
}

// "name ; alias ...": the lines of the property and property value alias files begin with one
// word, where a named sequence has several.
bool IsAliasLine(const wchar_t* line) {
    if (!((line[0] >= L'a' && line[0] <= L'z') || IsUpper(line[0])))
        return false;
    const wchar_t* p = line;
    while (iswalnum(*p) || *p == L'_')
        ++p;
    p = SkipBlanks(p);
    return *p == L';' && *SkipBlanks(p + 1);
}

// A line that starts with a code point.
SlotMask CodeLineKinds(const wchar_t* line, bool afterHashComments) {
    SlotMask kinds = kHighlightSlots;
    const wchar_t* semicolon = wcschr(line, L';');
    if (!semicolon)
        return kinds | kCodeListSlots;
    const wchar_t* field = semicolon + 1;
    // UnicodeData has no comments at all; its second field is a name or a <label>.
    if (!afterHashComments && !wcschr(line, L'#') && (*field == L'<' || IsUpper(*field)) &&
        wcschr(field, L';'))
        return kinds | Bit(Slot::UnicodeDataFile);
    // "0000;NULL;control": an alias name in capitals, then its type.
    const wchar_t* value = SkipBlanks(field);
    if (IsUpper(value[0]) && IsUpper(value[1]) && IsUpper(value[2]) && wcschr(value, L';'))
        return kinds | Bit(Slot::NameAliasesFile);
    // "0030 FE00; ...": a base and a variation selector.
    size_t blank = Position(line, L' ');
    if (blank < 7 && IsUpperHexDigits(line + blank + 1, 4))
        return kinds | Bit(Slot::StdVariationSequFile);
    return kinds | kPropertySlots;
}

// The slots the lines of the file pass. A '#' comment that names Unihan passes that slot and the
// reading goes on for the others.
SlotMask FileSlotKinds(CTextFile& file) {
    SlotMask kinds = 0;
    bool hashComments = false, semicolonComments = false, undecided = false;
    for (int lineNumber = 0; lineNumber < kLinesToDecide; ++lineNumber) {
        const wchar_t* line = file.ReadLine();
        if (!line)
            return undecided ? kinds : kinds | kCommentOnlySlots;
        wchar_t first = line[0];
        if (first == 0 || first == L' ' || first == L'#' || first == L';') {
            if (first == L'#') {
                hashComments = true;
                if (ContainsText(L"Unihan", line))
                    kinds |= Bit(Slot::UnihanDatabaseFile);
            } else if (first == L';')
                semicolonComments = true;
            continue;
        }
        if (hashComments && semicolonComments)
            return kinds;
        if (first == L'$')
            return kinds | SectionKinds(line);
        if (wcsncmp(line, L"@@", 2) == 0)
            return kinds | Bit(Slot::NameList);
        if (wcsncmp(line, L"U+", 2) == 0)
            return kinds | Bit(Slot::UnihanDatabaseFile);
        if (!hashComments && IsFontLine(line))
            return kinds | Bit(Slot::FontList);
        if (!hashComments && !semicolonComments && IsSettingsLine(line))
            return kinds | kSettingsSlots;
        if (hashComments && IsNamedSequenceLine(line))
            return kinds | kNamedSequenceSlots;
        if (IsUpperHexDigits(line, 4))
            return kinds | CodeLineKinds(line, hashComments);
        if (hashComments && IsAliasLine(line))
            return kinds | kAliasSlots;
        undecided = true;
    }
    return kinds;
}

} // namespace

bool FileMatchesSlotKind(const wchar_t* path, int slot) {
    if (!IsDataFileSlot(slot) || !path || !*path)
        return false;
    if (IsFontFilePath(path))
        return (kFontListSlots & Bit(slot)) != 0;
    try {
        CTextFile file(path, false, CP_ACP);
        return (FileSlotKinds(file) & Bit(slot)) != 0;
    } catch (const CExcept& e) {
        e.Report(nullptr);
        return false;
    }
}

void ReportWrongFileKind(int slot, const wchar_t* path) {
    CRefString label;
    label.LoadFromResource(g_ResourceModule,
                           IsDataFileSlot(slot) ? g_DataFileSlots[slot].labelId : IDS_UNKNOWN_FILE_FORMAT);
    ShowFormattedMessage2(IDS_WRONG_FILE_TYPE, label.Chars(), path);
}
