#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/NameIndexes.h"
#include "core/sets/BitSet.h"
#include "tests/chardata/NamesListFixture.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Three blocks whose lines refer to code points the list does not define, and a block that gives
// no entries at all.
const char kThreeBlocks[] = "@@\t0100\tLatin Extended-A\t017F\n"             // 1
                            "0100\tLATIN CAPITAL LETTER A WITH MACRON\n"     // 2
                            "\tx 0102 latin capital letter a with breve\n"   // 3
                            "0101\tLATIN SMALL LETTER A WITH MACRON\n"       // 4
                            "\t* compare 0200\n"                             // 5
                            "0103\t<reserved>\n"                             // 6
                            "@+\t\tIPA Extensions begin at 0250.\n"          // 7
                            "@@\t0180\tLatin Extended-B\t024F\n"             // 8
                            "0180\tLATIN SMALL LETTER B WITH STROKE\n"       // 9
                            "@@\t0250\tIPA Extensions\t02AF\n"               // 10
                            "@@\t0370\tGreek and Coptic\t03FF\n"             // 11
                            "0391\tGREEK CAPITAL LETTER ALPHA\n"             // 12
                            "\t: 0041 0301\n"                                // 13
                            "\tx 0180 latin small letter b with bar\n"       // 14
                            "\tx 0100 latin capital letter a with macron\n"; // 15

} // namespace

// Cross references: a reference to a code point nobody defines is reported after the load, in
// ascending order (a notice's is not); a cross reference that names its target otherwise than
// the list is reported at its line.
TEST(NamesListChecks, CrossReferencesToUndefinedCodesAndOtherNames) {
    CNamesListLoad load(DiagnosticFlag::CrossReferences);
    load.Answer(5);
    load.Load(kThreeBlocks);
    EXPECT_EQ(load.Reports(), (std::vector<ReportSeen>{{IDS_CODE_TWICE, 14},
                                                       {IDS_UNDEFINED_REFERENCE, 15},
                                                       {IDS_UNDEFINED_REFERENCE, 15},
                                                       {IDS_UNDEFINED_REFERENCE, 15},
                                                       {IDS_UNDEFINED_REFERENCE, 15}}));
    std::vector<std::wstring> undefined;
    for (const CScriptedModal::Call& call : load.modal.Calls())
        if (ShowsMessage(call.text, IDS_UNDEFINED_REFERENCE))
            undefined.push_back(call.text.substr(call.text.find(L"point:\n\n") + 8, 4));
    EXPECT_EQ(undefined, (std::vector<std::wstring>{L"0041", L"0102", L"0200", L"0301"}));
    EXPECT_NE(load.LastReportText().find(L"0301"), std::wstring::npos);
    EXPECT_EQ(g_ReferencedCodes, nullptr) << "the check sets live for one load";
    EXPECT_EQ(g_CodeNameIndex.GetCount(), 0) << "and so do the name tables";
    EXPECT_GT(g_CrossRefIndex.GetCount(), 0) << "the back-map stays with the list";
}

// Unassigned / Defined: every code point is defined or accounted unassigned, never both; the
// positions of a block without entries are neither.
TEST(NamesListChecks, EveryCodePointIsDefinedOrUnassigned) {
    {
        CNamesListLoad load(DiagnosticFlag::UnassignedDefined);
        load.Answer(1, IDIGNORE);
        load.Load(kThreeBlocks);
        EXPECT_EQ(load.Reports(), (std::vector<ReportSeen>{{IDS_NEITHER_UNASSIGNED_NOR_DEFINED, 15}}));
        EXPECT_NE(load.LastReportText().find(L"0250"), std::wstring::npos) << "the first of them";
        EXPECT_EQ(g_UnassignedCodes, nullptr);
    }
    std::string complete = kThreeBlocks;
    complete.replace(complete.find("@@\t0250\tIPA Extensions\t02AF\n"), 28,
                     "@@\t0250\tIPA Extensions\t02AF\n0250\tLATIN SMALL LETTER TURNED A\n");
    CNamesListLoad load(DiagnosticFlag::UnassignedDefined | DiagnosticFlag::CrossReferences);
    load.Answer(5);
    load.Load(complete);
    EXPECT_EQ(load.ReportIds(),
              (std::vector<int>{IDS_CODE_TWICE, IDS_UNDEFINED_REFERENCE, IDS_UNDEFINED_REFERENCE,
                                IDS_UNDEFINED_REFERENCE, IDS_UNDEFINED_REFERENCE}))
        << "nothing unaccounted";
}
