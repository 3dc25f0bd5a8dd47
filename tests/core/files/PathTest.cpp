/*
 * Checks the path helpers by calling them with literal paths and with real files in a temporary
 * folder: relative paths, the name part, full paths, file search, path comparison, file times and
 * search handles. Full paths depend on the current directory, which the whole process shares. The
 * test that changes it therefore does so through a guard object, and the file search test checks
 * that the helpers leave it as it was. Expected texts with a folder in them are built at run time,
 * since the temporary folder is not known beforehand.
 */
#include "core/base/Except.h"
#include "core/files/Path.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring Text(const CRefString& text) {
    return text.Chars();
}

// Changes the current directory for one test and puts the old one back.
class CCurrentDirectory {
public:
    // The old directory must be read before the new one is set, or the destructor would have
    // nothing to go back to.
    explicit CCurrentDirectory(const std::wstring& folder) {
        GetCurrentDirectoryW(MAX_PATH, saved);
        SetCurrentDirectoryW(folder.c_str());
    }
    ~CCurrentDirectory() { SetCurrentDirectoryW(saved); }

private:
    wchar_t saved[MAX_PATH];
};

std::wstring CurrentDirectory() {
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    return current;
}

} // namespace

TEST(Path, RelativePaths) {
    // With insideOnly a path outside the base is expected back unchanged. Without it, one "..\"
    // stands for each base folder below the common part: from C:\a\b\e the common part is C:\a, so
    // two steps up come first. Another drive has no common part and stays absolute in either mode.
    const struct {
        const wchar_t* path;
        const wchar_t* base;
        bool insideOnly;
        const wchar_t* relative;
    } cases[] = {
        {L"C:\\a\\c\\f.txt", L"C:\\a\\b", false, L"..\\c\\f.txt"},
        {L"C:\\a\\c\\f.txt", L"C:\\a\\b", true, L"C:\\a\\c\\f.txt"},
        {L"C:\\a\\c\\d\\f.txt", L"C:\\a\\b\\e", false, L"..\\..\\c\\d\\f.txt"},
        {L"C:\\a\\b\\d\\f.txt", L"C:\\a\\b", true, L"d\\f.txt"},
        // Folders as TryGetFullPath gives them end in a backslash.
        {L"C:\\a\\b\\d\\f.txt", L"C:\\a\\b\\", true, L"d\\f.txt"},
        {L"C:\\a\\c\\f.txt", L"C:\\a\\b\\", false, L"..\\c\\f.txt"},
        // A folder whose name only begins like the base folder's is beside it, not inside it.
        {L"C:\\a\\bc\\f.txt", L"C:\\a\\b", false, L"..\\bc\\f.txt"},
        {L"C:\\a\\bc\\f.txt", L"C:\\a\\b", true, L"C:\\a\\bc\\f.txt"},
        // Case is ignored up to U+017F only.
        {L"C:\\A\\\u00C4\\f.txt", L"c:\\a\\\u00E4", true, L"f.txt"},
        {L"C:\\a\\\u03A9\\f.txt", L"C:\\a\\\u03C9", false, L"..\\\u03A9\\f.txt"},
        {L"D:\\x\\f.txt", L"C:\\a", false, L"D:\\x\\f.txt"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.path << " from " << test.base);
        CRefString relative;
        // The return value is the length of the relative text, 10 for "..\c\f.txt".
        EXPECT_EQ(MakeRelativePath(test.path, test.base, relative, test.insideOnly),
                  static_cast<int>(wcslen(test.relative)));
        EXPECT_EQ(Text(relative), test.relative);
        // GetRelativePath takes no flag and is compared just on the rows that want outside paths
        // unchanged.
        if (test.insideOnly) {
            GetRelativePath(relative, test.path, test.base);
            EXPECT_EQ(Text(relative), test.relative);
        }
    }
}

TEST(Path, FileNamePart) {
    // A drive colon ends the folder part as a backslash does. A path ending in a backslash has an
    // empty name, not a null one; null comes back for a null path.
    const wchar_t* paths[][2] = {
        {L"C:\\a\\b.txt", L"b.txt"}, {L"C:b.txt", L"b.txt"}, {L"b.txt", L"b.txt"}, {L"C:\\a\\", L""}};
    for (const auto& path : paths)
        EXPECT_STREQ(FileNamePart(path[0]), path[1]);
    EXPECT_EQ(FileNamePart(nullptr), nullptr);
}

TEST(Path, FullPathsFromTheCurrentDirectory) {
    CTempFolder temp;
    // Declared after temp, so it is destroyed first and the process has left the folder when temp
    // goes.
    CCurrentDirectory inTemp(temp.Folder());
    std::wstring folder = CurrentDirectory() + L"\\";

    CRefString current;
    ASSERT_TRUE(GetCurrentDir(current));
    EXPECT_EQ(Text(current) + L"\\", folder);

    CRefString full;
    // GetFullPath returns where the file name starts, while GetFullPathCopy below returns the
    // whole length, here five more for "x.txt".
    EXPECT_EQ(GetFullPath(L"x.txt", full), static_cast<int>(folder.size()));
    EXPECT_EQ(Text(full), folder + L"x.txt");

    // The copy belongs to the caller and is freed with delete[]. The part pointer points into that
    // same array, so it is not freed and ends with it.
    wchar_t* copy = nullptr;
    wchar_t* part = nullptr;
    EXPECT_EQ(GetFullPathCopy(L"x.txt", &copy, &part), static_cast<int>(folder.size() + 5));
    EXPECT_EQ(copy + folder.size(), part);
    EXPECT_STREQ(part, L"x.txt");
    delete[] copy;
    // With no name behind the last backslash the part is set to null. It still holds the pointer
    // from the call before, so the null shows that the call writes it.
    GetFullPathCopy(L"sub\\", &copy, &part);
    EXPECT_EQ(part, nullptr);
    delete[] copy;

    // This one yields the folder alone, with its backslash. The folder sub is not created in this
    // test, so it need not exist.
    CRefString parent;
    EXPECT_TRUE(TryGetFullPath(parent, L"sub\\x.txt"));
    EXPECT_EQ(Text(parent), folder + L"sub\\");
    // Null input gives false here, but an exception from the two functions below.
    EXPECT_FALSE(TryGetFullPath(parent, nullptr));

    EXPECT_THROW(GetFullPath(nullptr, full), CNullPointerException);
    EXPECT_THROW(GetFullPathCopy(L"x", nullptr, &part), CNullPointerException);
}

TEST(Path, FindsFilesAndComparesPaths) {
    CTempFolder temp;
    CreateDirectoryW(temp.Path(L"sub").c_str(), nullptr);
    std::wstring file = temp.Write(L"sub\\data.txt", "x");
    std::wstring before = CurrentDirectory();

    EXPECT_TRUE(FileExists(file.c_str()));
    std::wstring folder = temp.Path(L"sub"), none = temp.Path(L"none.txt");
    // The cast gives the list one element type; a bare nullptr would break the deduction.
    for (const wchar_t* notAFile : {folder.c_str(), none.c_str(), L"", static_cast<const wchar_t*>(nullptr)})
        EXPECT_FALSE(FileExists(notAFile));

    // The name is both input and result: it becomes the path when the file is found and stays as
    // it was when it is not.
    CRefString path(L"data.txt");
    EXPECT_TRUE(LocateFile(path, L"sub", temp.Folder().c_str()));
    EXPECT_TRUE(IsSamePath(nullptr, path.Chars(), file.c_str()));
    CRefString missing(L"none.txt");
    EXPECT_FALSE(LocateFile(missing, L"sub", temp.Folder().c_str()));
    EXPECT_EQ(Text(missing), L"none.txt");
    EXPECT_FALSE(LocateFile(path, L"no such folder", temp.Folder().c_str()));
    EXPECT_EQ(CurrentDirectory(), before);

    // The name is taken relative to the folder and case is ignored. A folder that does not exist
    // gives false even for two equal paths.
    EXPECT_TRUE(IsSamePath(folder.c_str(), L"DATA.TXT", file.c_str()));
    EXPECT_FALSE(IsSamePath(folder.c_str(), L"other.txt", file.c_str()));
    EXPECT_FALSE(IsSamePath(temp.Path(L"no such folder").c_str(), file.c_str(), file.c_str()));
    EXPECT_EQ(CurrentDirectory(), before);
}

TEST(Path, FormatsFileTimesAndClosesSearches) {
    // Noon UTC keeps the local date on the 12th in zones less than twelve hours away.
    SYSTEMTIME noon = {2023, 9, 2, 12, 12, 0, 0, 0};
    FILETIME time;
    SystemTimeToFileTime(&noon, &time);
    wchar_t text[40];
    EXPECT_EQ(FormatFileTime(40, text, time), text);
    // The hour depends on the time zone, the shape does not.
    std::wstring shown = text;
    // The checks below index up to position 16, so a wrong length has to end the test here.
    ASSERT_EQ(shown.size(), 17u) << shown;
    EXPECT_EQ(shown.substr(0, 9), L"09/12/23 ");
    EXPECT_EQ(shown[11], L':');
    EXPECT_TRUE(shown.substr(15) == L"AM" || shown.substr(15) == L"PM") << shown;

    CTempFolder temp;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((temp.Folder() + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The call sets the variable itself to INVALID_HANDLE_VALUE, which makes a second call
    // harmless.
    CloseFindHandle(search);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    CloseFindHandle(search);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
}
