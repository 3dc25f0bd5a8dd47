/*
 * Runs the loader of one project data file with a parse step that each test passes in as a lambda,
 * so parsing can succeed, fail, stop or throw at will. The fixture stores the slot's path as a
 * bare name, which the loader has to turn into the file beside UnicodeData.txt. The tests then
 * compare the loader's result with what the project state holds afterwards: a full path after
 * success, the untouched bare name after failure. Dialogs are scripted, so their answers must be
 * queued before the call that opens them.
 */
#include "chardata/project/ProjFileLoader.h"
#include "core/base/Except.h"
#include "core/parse/ParseReports.h"
#include "core/files/TextFile.h"
#include "tests/chardata/ProjectFixture.h"
#include "resources/ResourceIds.h"
#include <functional>

namespace {

using Slot = ProjectFileSlot;
using ParseStep = std::function<bool(CTextFile&, CParseContext&)>;

class CTestLoader : public CProjFileLoader {
public:
    CTestLoader(int slot, bool parseOption, ParseStep step)
        : CProjFileLoader(slot, L"Test kind", parseOption), step(std::move(step)) {}
    bool Parse(CTextFile& file, CParseContext& context, void*) override { return step(file, context); }

private:
    ParseStep step;
};

class ProjFileLoaderTest : public ProjectTest {
protected:
    ProjFileLoaderTest() : state(nullptr) {
        // This path must lead into the ucd folder, because the bare name stored for DerivedAge.txt
        // is looked up beside it.
        state.SetSlotPath(Slot::UnicodeDataFile, File(L"ucd\\UnicodeData.txt", kUnicodeDataLine).c_str());
        age = File(L"ucd\\DerivedAge.txt", kPropertyLines);
        state.SetSlotPath(Slot::DerivedAgeFile, L"DerivedAge.txt");
        // Clears the mark so that a later check for an unchanged slot can only fail through the
        // load itself.
        state.SetSlotChanged(Slot::DerivedAgeFile, false);
        g_DiscardOnExit = true;
    }

    CProjState state;
    std::wstring age;
};

} // namespace

TEST_F(ProjFileLoaderTest, ALoadParsesTheLocatedFileUnderTheLoadersKindName) {
    std::wstring firstLine;
    CParseContext seen;
    CTestLoader loader(Slot::DerivedAgeFile, true, [&](CTextFile& file, CParseContext& context) {
        firstLine = file.ReadLine();
        // Copied, because the checks run after Load has returned.
        seen = context;
        return true;
    });
    EXPECT_TRUE(loader.Load(nullptr));
    EXPECT_EQ(firstLine, L"# a property file");
    EXPECT_EQ(state.GetSlotPath(Slot::DerivedAgeFile), age);
    EXPECT_STREQ(seen.filePath.Chars(), age.c_str());
    EXPECT_STREQ(seen.sourceKind.Chars(), L"Test kind");
    EXPECT_EQ(seen.captionId, IDS_ERROR_PARSING_PREFIX);
    EXPECT_TRUE(seen.abortSuppresses);
    EXPECT_FALSE(seen.throwOnAbort);
}

// Neither a parse that fails, nor one the user aborts, nor a file that is not there makes the
// project forget the file it names.
TEST_F(ProjFileLoaderTest, AFailedLoadLeavesTheStoredPathAlone) {
    const struct {
        const char* what;
        ParseStep step;
        // Number of message boxes the case brings up; each needs an answer queued before Load.
        int boxes;
    } cases[] = {
        {"fails", [](CTextFile&, CParseContext&) { return false; }, 0},
        {"stopped by Abort",
         [](CTextFile&, CParseContext& context) {
             // The step still returns true, so the stopped mark alone has to make Load return
             // false.
             context.stopped = true;
             return true;
         },
         0},
        {"throws", [](CTextFile& file, CParseContext&) -> bool { throw CUserAbortException(file.GetName()); },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.boxes; ++i)
            modal.AnswerMessageBox(IDOK);
        CTestLoader loader(Slot::DerivedAgeFile, false, c.step);
        EXPECT_FALSE(loader.Load(nullptr));
        EXPECT_STREQ(state.GetSlotPath(Slot::DerivedAgeFile), L"DerivedAge.txt");
        EXPECT_FALSE(state.IsSlotChanged(Slot::DerivedAgeFile));
    }

    // With the file gone, the loader falls back on the file dialog, and FALSE stands for the user
    // cancelling it.
    DeleteFileW(age.c_str());
    modal.AnswerFileDialog([](OPENFILENAMEW*) { return FALSE; });
    CTestLoader loader(Slot::DerivedAgeFile, false, [](CTextFile&, CParseContext&) { return true; });
    EXPECT_FALSE(loader.Load(nullptr));
    EXPECT_STREQ(state.GetSlotPath(Slot::DerivedAgeFile), L"DerivedAge.txt");
    // The one box belongs to the case that throws; a cancelled dialog adds none.
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
}

TEST_F(ProjFileLoaderTest, AnotherFileGivenToLocateIsReloadedAndCanBePutBack) {
    std::wstring other = File(L"newer\\DerivedAge.txt", kPropertyLines);
    CTestLoader loader(Slot::DerivedAgeFile, false, [](CTextFile&, CParseContext&) { return true; });
    // The same file under another spelling is not another file.
    ASSERT_TRUE(loader.Locate(age.c_str()));
    EXPECT_FALSE(loader.NeedsReload());
    EXPECT_FALSE(loader.IsOtherPath(age.c_str()));

    ASSERT_TRUE(loader.Locate(other.c_str()));
    EXPECT_EQ(state.GetSlotPath(Slot::DerivedAgeFile), other);
    EXPECT_TRUE(loader.NeedsReload());
    // Puts back the full path of the first file, not the bare name the fixture stored.
    EXPECT_TRUE(loader.RestorePath());
    EXPECT_EQ(state.GetSlotPath(Slot::DerivedAgeFile), age);
    EXPECT_FALSE(loader.NeedsReload());
}
