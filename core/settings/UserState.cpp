/*
 * Sets up the preference group from parallel tables of value names and defaults. The constructor
 * passes the names to Open, Reset copies the defaults in through the setters, and the destructor
 * saves.
 */
#include "core/settings/UserState.h"

namespace {

// Indexed by UserText, like kTextDefaults; a new text needs the same place in the enum and in both
// tables.
const wchar_t* const kTextNames[CUserState::UserText::Count] = {
    L"PrinterDriver", L"PrinterDevice", L"PrinterPort", L"HelpFile", L"AdvancedHelp",
};
const wchar_t* const kTextDefaults[CUserState::UserText::Count] = {
    L"", L"", L"", L"Tessera.html", L"Advanced.html",
};
const wchar_t* const kValueNames[CUserState::UserValue::Count] = {
    L"WindowX", L"WindowY", L"WindowH", L"WindowW", L"Scale",
};
const DWORD kValueDefaults[CUserState::UserValue::Count] = {120, 80, 640, 480, 100};

} // namespace

CUserState::CUserState() : CListState(UserValue::Count, UserText::Count) {
    version = 3856;
    Open(SettingsKeyPath(L"UserPreferences").Chars(), L"UserStrings", kTextNames, L"UserValues", kValueNames);
}

CUserState::~CUserState() {
    SaveToRegistry();
}

void CUserState::Reset() {
    for (int i = 0; i < UserText::Count; ++i)
        SetString(i, kTextDefaults[i]);
    for (int i = 0; i < UserValue::Count; ++i)
        SetDword(i, kValueDefaults[i]);
    SetInUse(UserText::Count, UserValue::Count);
}
