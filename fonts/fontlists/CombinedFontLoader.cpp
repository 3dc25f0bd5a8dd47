/*
 * Turns an opened list file into one combined font and holds it until the caller takes it. Parse
 * drops the font of an earlier run first, and keeps the new one only when loading neither threw
 * nor left it failed. TakeFont passes on that single reference, so a second call without another
 * Parse gives null.
 */
#include "fonts/fontlists/CombinedFontLoader.h"
#include "chardata/project/DataFileSlots.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/parse/ParseReports.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/fontlists/CombinedFontLoad.h"
#include "fonts/model/CombinedFont.h"
#include "resources/ResourceIds.h"

CCombinedFontLoader::CCombinedFontLoader(int slot, const wchar_t* kindName, const wchar_t* section,
                                         bool sectionsOnly)
    : CProjFileLoader(slot, kindName), section(section), sectionsOnly(sectionsOnly), font(nullptr) {}

CCombinedFontLoader::~CCombinedFontLoader() {
    ReleaseReference(font);
}

bool CCombinedFontLoader::Parse(CTextFile& file, CParseContext& context, void*) {
    if (slot != ProjectFileSlot::FontList && slot != ProjectFileSlot::CJKFontList)
        return false;
    ReleaseReference(font);
    font = nullptr;
    // The holder releases the new font on the early returns below and after an exception; Detach
    // ends its hold once the font is kept.
    CReleaseReference<CCombinedFont> loaded(new CCombinedFont());
    try {
        LoadCombinedFont(*loaded, file, context, section, sectionsOnly);
    } catch (const CExcept& e) {
        e.Report(nullptr);
        return false;
    } catch (...) {
        ShowMessageIdArg(IDS_CANNOT_OPEN_FILE, context.filePath.Chars(), MB_ICONEXCLAMATION);
        return false;
    }
    if (loaded->IsFailed())
        return false;
    font = loaded.Detach();
    return true;
}

CCombinedFont* CCombinedFontLoader::TakeFont() {
    CCombinedFont* taken = font;
    font = nullptr;
    return taken;
}
