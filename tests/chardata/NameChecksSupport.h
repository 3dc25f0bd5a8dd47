#pragma once
#include "core/text/Modules.h"
#include "core/parse/ParseReports.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <windows.h>

// The fixed start of a message, up to its first insert: what identifies it in a composed report.
inline std::wstring MessageStart(int id) {
    const wchar_t* text = nullptr;
    int n = LoadStringW(g_ResourceModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    std::wstring message(text, n);
    return message.substr(0, message.find(L'%'));
}

// A names-list context whose reports are answered by a scripted modal; each report is expected
// with its message id and answered Retry.
class CCheckReports {
public:
    CCheckReports() {
        g_ParseSuppressions.Clear();
        context.filePath.AssignText(L"C:\\lists\\Names.lst");
        context.sourceKind.AssignText(L"names list");
        context.lineNumber = 7;
    }
    ~CCheckReports() { g_ParseSuppressions.Clear(); }

    size_t Reports() const { return modal.Count(CScriptedModal::Kind::MessageBox); }
    const std::wstring& LastText() const { return modal.Last(CScriptedModal::Kind::MessageBox).text; }
    bool LastIs(int id) const {
        return Reports() > 0 && LastText().find(MessageStart(id)) != std::wstring::npos;
    }
    // The last report is message id and holds every part.
    testing::AssertionResult LastHolds(int id, std::initializer_list<std::wstring> parts) const {
        if (!LastIs(id))
            return testing::AssertionFailure() << "no report " << id;
        for (const std::wstring& part : parts)
            if (LastText().find(part) == std::wstring::npos)
                return testing::AssertionFailure()
                       << testing::PrintToString(part) << " not in " << testing::PrintToString(LastText());
        return testing::AssertionSuccess();
    }

    CScriptedModal modal;
    CParseContext context;
};
