#pragma once
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "core/parse/ParseReports.h"
#include "core/files/TextFile.h"
#include "tests/chardata/ItemRecords.h"
#include "tests/support/ReportedMessage.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A report as the test sees it: the message number and the line it names.
struct ReportSeen {
    int id;
    int line;
    bool operator==(const ReportSeen& other) const { return id == other.id && line == other.line; }
};

inline void PrintTo(const ReportSeen& report, std::ostream* out) {
    *out << report.id << "@" << report.line;
}

// Loads names lists as the book does (code page 1252 unless the file says otherwise) with the
// diagnostics flags given, every report answered as the test scripts it.
class CNamesListLoad {
public:
    explicit CNamesListLoad(DWORD flags = 0) : savedFlags(g_DiagnosticFlags) {
        g_DiagnosticFlags = flags;
        g_ParseSuppressions.Clear();
        list.reset(new CNamelist);
        list->showTitleSection = true;
    }
    ~CNamesListLoad() {
        list.reset();
        g_DiagnosticFlags = savedFlags;
        g_ParseSuppressions.Clear();
    }
    CNamesListLoad(const CNamesListLoad&) = delete;
    CNamesListLoad& operator=(const CNamesListLoad&) = delete;

    // Loads the text (UTF-8 bytes) from a file; every report is answered with Retry.
    void Load(const std::string& text, const wchar_t* name = L"Test.lst") {
        std::wstring path = folder.Write(name, text);
        LoadFile(path.c_str());
    }
    void LoadFile(const wchar_t* path, int codePage = 1252) {
        CTextFile file(path, false, codePage);
        context = CParseContext();
        context.filePath.AssignText(file.GetName());
        context.sourceKind.AssignText(L"Nameslist file");
        LoadNamesListItems(*list, file, context);
        utf8 = file.IsUtf8();
    }

    // The items after the head.
    std::vector<Record> Items() const {
        std::vector<Record> items;
        for (const CItem* item = list->First(); item; item = item->next)
            items.push_back({item->type, std::wstring(item->Text(), item->length)});
        return items;
    }
    // The reports shown so far.
    std::vector<ReportSeen> Reports() const {
        std::vector<ReportSeen> reports;
        for (const CScriptedModal::Call& call : modal.Calls())
            if (call.kind == CScriptedModal::Kind::MessageBox)
                reports.push_back(
                    {IdentifyMessage(call.text, NamesListMessageIds()), ReportedLine(call.text)});
        return reports;
    }
    // The message numbers of the reports shown so far.
    std::vector<int> ReportIds() const {
        std::vector<int> ids;
        for (const ReportSeen& report : Reports())
            ids.push_back(report.id);
        return ids;
    }
    const std::wstring& LastReportText() const { return modal.Last(CScriptedModal::Kind::MessageBox).text; }

    // Scripts the answers of n reports.
    void Answer(int n, int button = IDRETRY) {
        for (int i = 0; i < n; ++i)
            modal.AnswerMessageBox(button);
    }

    CScriptedModal modal;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
    CParseContext context;
    bool utf8 = false;

private:
    DWORD savedFlags;
};

// The ItemType of each line kind, short for the expectations.
namespace It {
constexpr int Name = ItemType::BlockName, Start = ItemType::BlockStart, End = ItemType::BlockEnd,
              Sub = ItemType::Subhead, Code = ItemType::CharCode, Char = ItemType::CharName,
              Alias = ItemType::Alias, Xref = ItemType::CrossRef, Bare = ItemType::BareCrossRef,
              Comment = ItemType::Comment, Notice = ItemType::Notice, Title = ItemType::Title,
              Subtitle = ItemType::Subtitle, Compat = ItemType::CompatDecomposition,
              Canon = ItemType::CanonDecomposition, Skipped = ItemType::SkippedTitle,
              Sidebar = ItemType::Sidebar, Break = ItemType::PageBreak, Tab = ItemType::IndexTab,
              Variation = ItemType::Variation, Generated = ItemType::Generated;
} // namespace It
