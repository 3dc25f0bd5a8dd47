/*
 * Stands in for the modal seam during a test. A dialog or message box is logged first and then
 * takes the front answer of its queue; with the queue empty, the test gets a failure and the
 * caller a cancel or error result, so nothing blocks. Open and save dialogs share one queue, while
 * sounds are only logged. Each instance remembers the seam it replaced, so nested instances must
 * be destroyed in reverse order of construction.
 */
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>

CScriptedModal::CScriptedModal() : m_Previous(&ModalSeam()) {
    SetModalSeam(this);
}

CScriptedModal::~CScriptedModal() {
    SetModalSeam(m_Previous);
}

size_t CScriptedModal::Count(Kind kind) const {
    size_t n = 0;
    for (const Call& call : m_Calls)
        n += call.kind == kind;
    return n;
}

// Searches from the newest call back. The reference points into m_Calls, so the next recorded call
// may invalidate it.
const CScriptedModal::Call& CScriptedModal::Last(Kind kind) const {
    for (auto it = m_Calls.rbegin(); it != m_Calls.rend(); ++it)
        if (it->kind == kind)
            return *it;
    ADD_FAILURE() << "no modal interaction of the expected kind happened";
    static const Call none{kind, nullptr, L"", L"", 0};
    return none;
}

int CScriptedModal::MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) {
    m_Calls.push_back({Kind::MessageBox, owner, text ? text : L"", caption ? caption : L"", flags});
    if (m_Buttons.empty()) {
        ADD_FAILURE() << "unscripted message box: " << ::testing::PrintToString(m_Calls.back().text);
        return IDCANCEL;
    }
    int button = m_Buttons.front();
    m_Buttons.pop_front();
    return button;
}

BOOL CScriptedModal::FileDialog(Kind kind, OPENFILENAMEW* ofn) {
    m_Calls.push_back({kind, ofn->hwndOwner, ofn->lpstrTitle ? ofn->lpstrTitle : L"", L"", ofn->Flags});
    // Cleared before the answer runs, so a code set with SetDialogError must come from inside the
    // answer to survive.
    m_DialogError = 0;
    if (m_Files.empty()) {
        ADD_FAILURE() << "unscripted file dialog";
        return FALSE;
    }
    // Taken off the queue before it runs, so an answer can itself open another file dialog and get
    // the next answer.
    FileAnswer answer = std::move(m_Files.front());
    m_Files.pop_front();
    return answer(ofn);
}

BOOL CScriptedModal::GetOpenFileName(OPENFILENAMEW* ofn) {
    return FileDialog(Kind::OpenFile, ofn);
}

BOOL CScriptedModal::GetSaveFileName(OPENFILENAMEW* ofn) {
    return FileDialog(Kind::SaveFile, ofn);
}

HRESULT CScriptedModal::PrintDlgEx(PRINTDLGEXW* pd) {
    m_Calls.push_back({Kind::Print, pd->hwndOwner, L"", L"", static_cast<UINT>(pd->Flags)});
    if (m_Prints.empty()) {
        ADD_FAILURE() << "unscripted print dialog";
        return E_FAIL;
    }
    PrintAnswer answer = std::move(m_Prints.front());
    m_Prints.pop_front();
    return answer(pd);
}

INT_PTR CScriptedModal::DialogBoxParam(HINSTANCE, const wchar_t* templateName, HWND owner, DLGPROC proc,
                                       LPARAM param) {
    // An integer resource carries its number in the pointer itself and must not be read as a
    // string; resource 101 is logged as "101".
    std::wstring name = IS_INTRESOURCE(templateName)
                            ? std::to_wstring(reinterpret_cast<ULONG_PTR>(templateName))
                            : std::wstring(templateName);
    m_Calls.push_back({Kind::Dialog, owner, name, L"", 0});
    if (m_Dialogs.empty()) {
        ADD_FAILURE() << "unscripted dialog box " << ::testing::PrintToString(name);
        return -1;
    }
    DialogAnswer answer = std::move(m_Dialogs.front());
    m_Dialogs.pop_front();
    return answer(owner, proc, param);
}

BOOL CScriptedModal::PlaySound(const wchar_t* alias, DWORD flags) {
    m_Calls.push_back({Kind::Sound, nullptr, alias ? alias : L"", L"", flags});
    return TRUE;
}

BOOL CScriptedModal::ChooseFont(CHOOSEFONTW* choose) {
    // Read before the answer runs, so the log holds the face the caller proposed, not the one
    // chosen.
    const wchar_t* face = choose->lpLogFont ? choose->lpLogFont->lfFaceName : L"";
    m_Calls.push_back({Kind::Font, choose->hwndOwner, face, L"", static_cast<UINT>(choose->Flags)});
    if (m_Fonts.empty()) {
        ADD_FAILURE() << "unscripted font dialog";
        return FALSE;
    }
    FontAnswer answer = std::move(m_Fonts.front());
    m_Fonts.pop_front();
    return answer(choose);
}
