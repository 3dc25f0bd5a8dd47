#pragma once
#include "core/base/ModalSeam.h"
#include <deque>
#include <functional>
#include <string>
#include <vector>

// A modal seam for tests: every interaction is recorded, and each one takes the next scripted
// answer. An interaction without a scripted answer fails the running test (sounds excepted).
class CScriptedModal : public CModalSeam {
public:
    enum class Kind { MessageBox, OpenFile, SaveFile, Print, Dialog, Sound, Font };
    struct Call {
        Kind kind;
        HWND owner;
        std::wstring text;    // message text, dialog title, template name or sound alias
        std::wstring caption; // message caption
        UINT flags;
    };
    using FileAnswer = std::function<BOOL(OPENFILENAMEW*)>;
    using PrintAnswer = std::function<HRESULT(PRINTDLGEXW*)>;
    using DialogAnswer = std::function<INT_PTR(HWND owner, DLGPROC proc, LPARAM param)>;
    using FontAnswer = std::function<BOOL(CHOOSEFONTW*)>;

    // Installs itself as the seam; the destructor puts back the seam that was there before.
    CScriptedModal();
    ~CScriptedModal() override;
    CScriptedModal(const CScriptedModal&) = delete;
    CScriptedModal& operator=(const CScriptedModal&) = delete;

    void AnswerMessageBox(int button) { m_Buttons.push_back(button); }
    void AnswerFileDialog(FileAnswer answer) { m_Files.push_back(std::move(answer)); }
    void AnswerPrintDialog(PrintAnswer answer) { m_Prints.push_back(std::move(answer)); }
    void AnswerDialog(DialogAnswer answer) { m_Dialogs.push_back(std::move(answer)); }
    void AnswerFontDialog(FontAnswer answer) { m_Fonts.push_back(std::move(answer)); }
    // The error CommDlgExtendedError reports after the file dialog being answered; each file dialog
    // starts with none, as a real one does.
    void SetDialogError(DWORD error) { m_DialogError = error; }

    const std::vector<Call>& Calls() const { return m_Calls; }
    size_t Count(Kind kind) const;
    // The last call of a kind; fails the test when there is none.
    const Call& Last(Kind kind) const;

    int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) override;
    BOOL GetOpenFileName(OPENFILENAMEW* ofn) override;
    BOOL GetSaveFileName(OPENFILENAMEW* ofn) override;
    DWORD CommDlgExtendedError() override { return m_DialogError; }
    HRESULT PrintDlgEx(PRINTDLGEXW* pd) override;
    INT_PTR DialogBoxParam(HINSTANCE instance, const wchar_t* templateName, HWND owner, DLGPROC proc,
                           LPARAM param) override;
    BOOL PlaySound(const wchar_t* alias, DWORD flags) override;
    BOOL ChooseFont(CHOOSEFONTW* choose) override;

private:
    BOOL FileDialog(Kind kind, OPENFILENAMEW* ofn);

    CModalSeam* m_Previous;
    DWORD m_DialogError = 0;
    std::vector<Call> m_Calls;
    std::deque<int> m_Buttons;
    std::deque<FileAnswer> m_Files;
    std::deque<PrintAnswer> m_Prints;
    std::deque<DialogAnswer> m_Dialogs;
    std::deque<FontAnswer> m_Fonts;
};
