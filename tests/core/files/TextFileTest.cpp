/*
 * Checks CTextFile by writing chosen bytes into a temporary folder, opening them for reading or
 * writing, and comparing the lines returned or the bytes left on disk. The second constructor
 * argument selects writing and the third is a code page, which a byte order mark in the file
 * overrides. A written file takes its final name and length when the object is destroyed. Tests
 * that write therefore keep the object in an inner block and look at the disk behind it. Leaving
 * that block by an exception throws the output away.
 */
#include "core/base/Except.h"
#include "core/files/TextFile.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A line end that is not consumed gives the same line for ever, so the reading stops after more lines
// than any fixture holds.
std::vector<std::wstring> ReadAllLines(CTextFile& file) {
    std::vector<std::wstring> lines;
    int length = -1;
    while (const wchar_t* line = file.ReadLine(&length)) {
        // NUL counts as a line end, so no line holds one and the reported length must agree with
        // wcslen.
        EXPECT_EQ(length, static_cast<int>(wcslen(line)));
        // Each line is copied before the next read, so the result does not depend on how long the
        // reader keeps its buffer.
        lines.emplace_back(line, length);
        if (lines.size() > 100) {
            ADD_FAILURE() << "the lines do not end";
            break;
        }
    }
    return lines;
}

// The text in an encoding: UTF-16LE units for 1200, else the bytes of the code page.
std::string Encode(const std::wstring& text, UINT codePage) {
    if (codePage == 1200)
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    // Four bytes for each UTF-16 unit are more than UTF-8 needs, which is three at most. The
    // string is then cut to the count really written. The text is passed with its length, so NULs
    // inside it are converted too.
    std::string bytes(text.size() * 4, '\0');
    bytes.resize(WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &bytes[0],
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

} // namespace

TEST(TextFile, ReadsEveryEncodingWithEveryKindOfLineEnd) {
    struct Encoding {
        const char* name;
        std::string mark;
        UINT encodeAs;
        int openWith;
        // A UTF-16 mark leaves the reported code page at the one asked for, 1252, and shows in
        // IsUtf16 alone. A UTF-8 mark replaces it with CP_UTF8. CP_ACP is reported as it was
        // given, not as the number of the system's code page.
        int expectedCodePage;
        bool utf16, utf8;
    };
    const Encoding encodings[] = {
        // A mark wins over the code page the opener asks for.
        {"UTF-16LE mark", "\xFF\xFE", 1200, 1252, 1252, true, false},
        {"UTF-8 mark", "\xEF\xBB\xBF", CP_UTF8, 1252, CP_UTF8, false, true},
        {"1252", "", 1252, 1252, 1252, false, false},
        {"65001", "", CP_UTF8, CP_UTF8, CP_UTF8, false, true},
        {"ANSI", "", CP_ACP, CP_ACP, CP_ACP, false, false},
    };
    struct Text {
        const char* name;
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    // Euro sign and quotation marks lie in 0x80..0x9F of code page 1252, the e acute above it.
    const std::wstring word = L"\u20AC5 caf\u00E9 \u201Cq\u201D z";
    // CR LF is one line end, but LF CR is two, so "a\n\rb" has an empty line in the middle. NUL
    // ends a line as well, and NUL CR LF together count once. A line end at the end of the data
    // adds no further line. A last line that starts with a control character comes back empty,
    // whatever follows the character. The s suffix keeps the NULs; without it such a literal would
    // stop at its first one.
    const Text texts[] = {
        {"CR LF", word + L"\r\nb\r\n", {word, L"b"}},
        {"LF", word + L"\nb\n", {word, L"b"}},
        {"CR", word + L"\rb\r", {word, L"b"}},
        {"NUL", word + L"\0b"s, {word, L"b"}},
        {"NUL NUL and a final NUL", L"a\0\0b\0"s, {L"a", L"", L"b"}},
        {"NUL CR LF", L"a\0\r\nb"s, {L"a", L"b"}},
        {"CR LF CR LF", L"a\r\n\r\nb", {L"a", L"", L"b"}},
        {"LF CR", L"a\n\rb", {L"a", L"", L"b"}},
        {"CR CR and LF LF", L"a\r\rb\n\nc", {L"a", L"", L"b", L"", L"c"}},
        {"no final line end", L"a\r\n" + word, {L"a", word}},
        {"final Ctrl-Z", L"a\r\n\x1A", {L"a", L""}},
        {"last line starting with a control character", L"a\n\x01x", {L"a", L""}},
        {"line ends and other characters far into long lines",
         L"abcdefghijk\nabcdefghijklmnop\rabcdefghijklmnopqrstuvw\0abcdefghijklmnopq"s + word + L"\r\n",
         {L"abcdefghijk", L"abcdefghijklmnop", L"abcdefghijklmnopqrstuvw", L"abcdefghijklmnopq" + word}},
    };
    CTempFolder temp;
    for (const Encoding& encoding : encodings)
        for (const Text& text : texts) {
            SCOPED_TRACE(std::string(encoding.name) + ", " + text.name);
            // The same name is written again for each pair. That works because the reader of the
            // round before is destroyed at the end of the loop body and no longer holds the file.
            std::wstring path = temp.Write(L"read.txt", encoding.mark + Encode(text.text, encoding.encodeAs));
            CTextFile file(path.c_str(), false, encoding.openWith);
            EXPECT_EQ(file.IsUtf16(), encoding.utf16);
            EXPECT_EQ(file.IsUtf8(), encoding.utf8);
            EXPECT_EQ(file.GetCodePage(), encoding.expectedCodePage);
            EXPECT_EQ(ReadAllLines(file), text.lines);
            // Reading on after the end gives null again.
            EXPECT_EQ(file.ReadLine(), nullptr);
        }
}

// A names list without a mark declares UTF-8 in its first line.
TEST(TextFile, AFileReadInA8BitCodePageCanSwitchToUtf8) {
    CTempFolder temp;
    std::wstring path = temp.Write(L"switch.txt", "; charset=UTF-8\ncaf\xC3\xA9\n");
    CTextFile file(path.c_str(), false, 1252);
    EXPECT_STREQ(file.ReadLine(), L"; charset=UTF-8");
    // The switch acts on the lines still to come, so it has to be made before the first line with
    // bytes outside ASCII is read. In code page 1252 the bytes C3 A9 would give two characters
    // instead of one.
    file.SwitchToUtf8();
    EXPECT_TRUE(file.IsUtf8());
    EXPECT_EQ(file.GetCodePage(), CP_UTF8);
    EXPECT_STREQ(file.ReadLine(), L"caf\u00E9");
}

// Lines are looked at in blocks of bytes and widened into a buffer that grows: line ends, bytes
// outside ASCII and the end of the data fall at every place in and around the first blocks, behind
// lines longer than the buffer first holds, and at the end of a page, behind which nothing is mapped.
TEST(TextFile, ReadsLinesWhereverTheirEndsAndOtherBytesFall) {
    // This text behind the line end shows whether the next line starts at the right byte, with
    // nothing lost or repeated.
    const std::string tail = "0123456789abcdefghij";
    const std::wstring wideTail = L"0123456789abcdefghij";
    const struct {
        const char* name;
        std::string bytes; // behind a line of x's
        int codePage;
        std::vector<std::wstring> lines; // the first one behind the x's
    } cases[] = {
        {"LF", "\n" + tail, 1252, {L"", wideTail}},
        {"LF ending the data", "\n", 1252, {L""}},
        {"CR LF", "\r\n" + tail, CP_UTF8, {L"", wideTail}},
        {"CR LF ending the data", "\r\n", 1252, {L""}},
        {"CR", "\r" + tail, 1252, {L"", wideTail}},
        {"NUL", "\0"s + tail, CP_UTF8, {L"", wideTail}},
        {"end of the data", "", 1252, {L""}},
        {"byte above 0x9F", "\xE9\n" + tail, 1252, {L"\u00E9", wideTail}},
        {"byte of 0x80..0x9F ending the data", "\x80", 1252, {L"\u20AC"}},
        {"UTF-8 sequence", "\xC3\xA9\r\n" + tail, CP_UTF8, {L"\u00E9", wideTail}},
        {"UTF-8 sequence ending the data", "\xC3\xA9", CP_UTF8, {L"\u00E9"}},
    };
    // The lengths 1 to 40 move the line end along one byte at a time. Those from 254 to 257 put it
    // on both sides of 256, and 600 puts it well past that.
    std::vector<int> lengths = {254, 255, 256, 257, 600};
    for (int length = 1; length <= 40; ++length)
        lengths.push_back(length);
    CTempFolder temp;
    for (const auto& test : cases)
        for (int length : lengths)
            for (bool pageEnd : {false, true}) {
                SCOPED_TRACE(std::string(test.name) + " behind " + std::to_string(length) + " x" +
                             (pageEnd ? " at the end of a page" : ""));
                std::string text = std::string(length, 'x') + test.bytes;
                std::vector<std::wstring> expected = test.lines;
                // The table gives just what follows the x's, so they are put in front of the first
                // expected line.
                expected[0].insert(0, length, L'x');
                if (pageEnd) {
                    // A line before fills the data up to 4096 bytes.
                    std::size_t fill = 4095 - text.size();
                    text.insert(0, std::string(fill, '-') + "\n");
                    expected.insert(expected.begin(), std::wstring(fill, L'-'));
                }
                std::wstring path = temp.Write(L"read.txt", text);
                CTextFile file(path.c_str(), false, test.codePage);
                // One line is read and then asked for again. The list below must still begin with
                // it, so rereading has to work for each of these lengths and line ends too.
                ASSERT_NE(file.ReadLine(), nullptr);
                file.RereadLastLine();
                EXPECT_EQ(ReadAllLines(file), expected);
            }
}

TEST(TextFile, ReadsTheBytesTheEncodingsLeaveOpen) {
    // An odd byte at the end of UTF-16 data is half a unit and is dropped. The bytes 0A 0D in
    // UTF-16 are one character, not two line ends. A big-endian mark is not recognised: its bytes
    // are read as text of the code page, and the NUL behind them ends the line. In malformed UTF-8
    // the broken lead byte becomes U+FFFD and the bracket after it is kept.
    const struct {
        const char* name;
        std::string bytes;
        int openWith;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"UTF-16LE mark with an odd last byte",
         "\xFF\xFE"
         "A\0\r\0\n\0B\0\x0A"s,
         1252,
         {L"A", L"B"}},
        {"UTF-16 unit whose low byte is LF", "\xFF\xFE\x0A\x0D"s, 1252, {L"\u0D0A"}},
        {"UTF-16LE without a mark", "A\0\n\0"s, 1200, {L"A"}},
        {"big-endian mark, read in the code page", "\xFE\xFF\0A"s, 1252, {L"\u00FE\u00FF", L"A"}},
        {"shorter than a mark", "\xFF", 1252, {L"\u00FF"}},
        {"double-byte code page", "\x82\xA0\r\n\x82\xA2", 932, {L"\u3042", L"\u3044"}},
        {"malformed UTF-8", "a\xC3(", CP_UTF8, {L"a\uFFFD("}},
    };
    CTempFolder temp;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::wstring path = temp.Write(L"read.txt", test.bytes);
        CTextFile file(path.c_str(), false, test.openWith);
        EXPECT_EQ(ReadAllLines(file), test.lines);
    }
}

TEST(TextFile, ReadsLinesIntoNewArrays) {
    CTempFolder temp;
    std::wstring path = temp.Write(L"utf16.txt", "\xFF\xFE"
                                                 "\x42\x30\r\0\n\0x\0"s);
    {
        // The file is UTF-16 by its mark, so 932 matters just as the target of ReadLineNarrow.
        CTextFile file(path.c_str(), false, 932);
        // The caller owns the returned arrays and frees them with delete[], which unique_ptr does
        // for the array type.
        std::unique_ptr<char[]> first(file.ReadLineNarrow());
        // One UTF-16 unit becomes two bytes of the double-byte code page.
        EXPECT_STREQ(first.get(), "\x82\xA0");
        int length = 0;
        std::unique_ptr<wchar_t[]> second(file.ReadLineAlloc(&length));
        EXPECT_STREQ(second.get(), L"x");
        EXPECT_EQ(length, 1);
        // At the end of the data both calls return null, not an empty array, so a loop can tell
        // the end from an empty line.
        EXPECT_EQ(file.ReadLineNarrow(), nullptr);
        EXPECT_EQ(file.ReadLineAlloc(), nullptr);
    }
    path = temp.Write(L"ansi.txt", "caf\xE9\r\n");
    CTextFile file(path.c_str(), false, 1252);
    // In an 8-bit file the bytes come back as they were, E9 included.
    std::unique_ptr<char[]> line(file.ReadLineNarrow());
    EXPECT_STREQ(line.get(), "caf\xE9");
}

TEST(TextFile, OpeningAnEmptyOrMissingFileThrows) {
    CTempFolder temp;
    // An empty file is refused in the same way as a missing one: same message, with the full path
    // as the detail. Callers that read never get an object without data.
    for (const std::wstring& path : {temp.Write(L"empty.txt", ""), temp.Path(L"missing.txt")}) {
        try {
            CTextFile file(path.c_str(), false, 1252);
            ADD_FAILURE() << "no exception";
        } catch (const CExcept& e) {
            EXPECT_EQ(e.MessageId(), IDS_CANNOT_OPEN_FILE);
            EXPECT_STREQ(e.Detail(), path.c_str());
        }
    }
    // A null name is reported by another exception type, before there is a path to show.
    EXPECT_THROW(CTextFile(nullptr, false, 1252), CNullPointerException);
}

TEST(TextFile, WritingGrowsTheMappingByPagesAndCutsTheFileToTheBytesWritten) {
    // Size counts the mapped bytes behind the mark, and the mapping grows in steps of 4096 from
    // 8192. In the first row 5000 units are 10000 bytes, which need 12288. In the last row 6144
    // units are 12288 bytes, and the mark makes that 12290. That is two more than three pages, so
    // a fourth is mapped and 16384 - 2 = 16382 remain behind the mark.
    const struct {
        const char* name;
        std::string before;
        int units;
        unsigned mappedBehindMark;
        std::string::size_type fileSize;
    } cases[] = {
        {"new file", "", 5000, 12288, 10000},
        {"file that began with a mark", "\xFF\xFE" + std::string(20000, 'o'), 5000, 12286, 10002},
        // The mark counts when the window grows, so the last unit still lies inside it.
        {"mark and a write that ends on a page", "\xFF\xFE", 6144, 16382, 12290},
    };
    CTempFolder temp;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::wstring path = temp.Path(L"written.txt");
        // The name is used by each row, so the file of the row before must go, or the new file row
        // would not start without one.
        DeleteFileW(path.c_str());
        if (!test.before.empty())
            temp.Write(L"written.txt", test.before);
        std::wstring text;
        for (int i = 0; i < test.units; ++i)
            text += static_cast<wchar_t>(L'A' + i % 26);
        {
            CTextFile file(path.c_str(), true, 1200);
            // The first two bytes of the old content are its mark, or nothing for a new file, so
            // 8190 or 8192 bytes are expected.
            EXPECT_EQ(file.Size(), 8192u - test.before.substr(0, 2).size());
            // The unit counts in the table are multiples of 8, so the last write ends exactly at
            // the end of the text.
            for (int i = 0; i < test.units; i += 8)
                ASSERT_TRUE(file.WriteWide(8, text.data() + i));
            // The mapped size can be asked for only while the object lives. Its end cuts the file
            // to the bytes written, which the checks below the block look at.
            EXPECT_EQ(file.Size(), test.mappedBehindMark);
        }
        std::string bytes = CTempFolder::Read(path);
        EXPECT_EQ(bytes.size(), test.fileSize);
        // The old mark is kept, but nothing of the old text behind it.
        EXPECT_EQ(bytes, test.before.substr(0, 2) + Encode(text, 1200));
    }
}

namespace {

// The names of the files in the folder.
std::vector<std::wstring> FilesIn(const CTempFolder& temp) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(temp.Path(L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already delivered the first entry, so the body runs before the next one
    // is fetched.
    do {
        // This leaves out the entries for the folder itself and its parent, and a directory that a
        // test creates.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// A type of its own, so that the handler catches the exception the test throws and none that
// CTextFile may throw.
struct CAbandoned {};

} // namespace

// The file is written beside the old one, which it replaces only once it is complete.
TEST(TextFile, ARewriteReplacesTheOldFileOnlyWhenItIsComplete) {
    CTempFolder temp;
    std::wstring path = temp.Write(L"settings.txt", "old line one\r\nold line two\r\n");
    {
        CTextFile file(path.c_str(), true, 1252);
        // The file is held while it is written.
        HANDLE reader =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        // Even a reader that allows other readers is refused while the writer has the file.
        EXPECT_EQ(reader, INVALID_HANDLE_VALUE);
        if (reader != INVALID_HANDLE_VALUE)
            CloseHandle(reader);
        file.WriteNarrow(5, "new\r\n");
    }
    EXPECT_EQ(CTempFolder::Read(path), "new\r\n");
    // Nothing but the finished file may remain, so the one written beside it has to be gone under
    // its working name.
    EXPECT_EQ(FilesIn(temp), std::vector<std::wstring>{L"settings.txt"});

    // A writer that gives up with an exception leaves the old file, and no file where there was none.
    std::wstring fresh = temp.Path(L"fresh.txt");
    for (const std::wstring& target : {path, fresh}) {
        try {
            CTextFile file(target.c_str(), true, 1252);
            // No call confirms the output. A normal end of the block puts the file in place, while
            // an exception passing through makes the destructor drop it. The bytes written before
            // the throw must therefore show up nowhere.
            file.WriteNarrow(8, "partial ");
            throw CAbandoned();
        } catch (const CAbandoned&) {
        }
    }
    EXPECT_EQ(CTempFolder::Read(path), "new\r\n");
    EXPECT_EQ(FilesIn(temp), std::vector<std::wstring>{L"settings.txt"});
}

// Another program that takes the name while the file is written keeps its file.
TEST(TextFile, AFailedReplacementIsShownAndKeepsTheFileInPlace) {
    CTempFolder temp;
    std::wstring path = temp.Path(L"dump.txt");
    CScriptedModal modal;
    // The answer has to be waiting before the block ends, because the message box comes from the
    // destructor of file.
    modal.AnswerMessageBox(IDOK);
    {
        CTextFile file(path.c_str(), true, 1252);
        file.WriteNarrow(3, "new");
        // Creating the directory succeeds only if nothing has this name yet, so it also shows that
        // the text is being written under another one.
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    }
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
    EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    // Directories are not listed, so an empty list means that the text that could not be put in
    // place was removed.
    EXPECT_TRUE(FilesIn(temp).empty());
}

TEST(TextFile, WritesConvertIntoTheEncodingOfTheFile) {
    // Wide text is converted into the encoding of the file, which a mark decides before the code
    // page does. The old bytes behind a mark, or all of them where there is none, are replaced.
    // Narrow text is widened for a UTF-16 file, but goes into a UTF-8 file byte for byte, so E9
    // stays a single byte there.
    const struct {
        const char* name;
        std::string before;
        int codePage;
        std::string expected;
    } cases[] = {
        {"1252", "0123456789012345", 1252, "caf\xE9 \x80\r\nx\xE9"},
        {"UTF-16", "", 1200, Encode(L"caf\u00E9 \u20AC\r\nx\u00E9", 1200)},
        {"UTF-8 mark kept",
         "\xEF\xBB\xBF"
         "old text",
         1252,
         "\xEF\xBB\xBF"
         "caf\xC3\xA9 \xE2\x82\xAC\r\nx\xE9"},
    };
    CTempFolder temp;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::wstring path = temp.Write(L"written.txt", test.before);
        {
            CTextFile file(path.c_str(), true, test.codePage);
            EXPECT_TRUE(file.WriteWide(8, L"caf\u00E9 \u20AC\r\n"));
            EXPECT_TRUE(file.WriteNarrow(2, "x\xE9"));
            // A write of no units is accepted with a null pointer and adds nothing.
            EXPECT_TRUE(file.WriteWide(0, nullptr));
        }
        EXPECT_EQ(CTempFolder::Read(path), test.expected);
    }
}

TEST(TextFile, AppendingEndsTheTextWrittenAndAddsTheOtherFileInThisFilesEncoding) {
    const std::string utf16Mark = "\xFF\xFE", utf8Mark = "\xEF\xBB\xBF";
    // Euro sign and e acute: 0x80 and 0xE9 in code page 1252.
    const std::wstring text = L"caf\u00E9 \u20AC\r\n";
    // What stands between the two texts depends on how the first one ends. LF and NUL already end
    // a line and get nothing more, Ctrl-Z is replaced by LF, and other text gets CR LF: "a" and
    // "x" become "a\r\nx". With nothing written, nothing is put in front. The mark of the appended
    // file selects how it is read and is not copied. Without a mark it is read in the code page
    // given to the writer, so bytes of code page 1252 can be appended to a UTF-16 file.
    const struct {
        const char* name;
        std::string before; // the file being written began with these bytes
        int codePage;
        std::string written;
        std::string appended;
        std::string expected;
    } cases[] = {
        {"nothing written", "", 1252, "", "x\r\n", "x\r\n"},
        {"ends in LF", "", 1252, "a\n", "x", "a\nx"},
        {"ends in NUL", "", 1252, "a\0"s, "x", "a\0x"s},
        {"ends in Ctrl-Z", "", 1252, "a\x1A", "x", "a\nx"},
        {"ends in text", "", 1252, "a", utf8Mark + "x", "a\r\nx"},
        {"UTF-16", "", 1200, "a\0"s, utf16Mark + "x\0"s, "a\0\r\0\n\0x\0"s},
        {"UTF-16 Ctrl-Z", "", 1200, "a\0\x1A\0"s, "x\0"s, "a\0\n\0x\0"s},
        {"UTF-16 with an odd last byte", "", 1200, "", utf16Mark + "x\0y"s, "x\0"s},
        {"1252 into UTF-16", utf16Mark, 1252, "", Encode(text, 1252), utf16Mark + Encode(text, 1200)},
        {"UTF-16 into 1252", "", 1252, "", utf16Mark + Encode(text, 1200), Encode(text, 1252)},
        {"UTF-8 into UTF-16", "", 1200, "", utf8Mark + Encode(text, CP_UTF8), Encode(text, 1200)},
        {"UTF-16 into UTF-8", utf8Mark, 1252, "", utf16Mark + Encode(text, 1200),
         utf8Mark + Encode(text, CP_UTF8)},
        {"only a mark", "", 1252, "a\n", utf16Mark, "a\n"},
    };
    CTempFolder temp;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::wstring source = temp.Write(L"source.txt", test.appended);
        std::wstring path = temp.Write(L"joined.txt", test.before);
        {
            CTextFile file(path.c_str(), true, test.codePage);
            // The written bytes are already in the encoding of the file. UTF-16 goes through
            // WriteWide with half the byte count, so that it is not converted on the way.
            if (file.IsUtf16())
                file.WriteWide(static_cast<int>(test.written.size() / 2),
                               reinterpret_cast<const wchar_t*>(test.written.data()));
            else
                file.WriteNarrow(static_cast<int>(test.written.size()), test.written.data());
            EXPECT_TRUE(file.AppendFile(source.c_str()));
        }
        EXPECT_EQ(CTempFolder::Read(path), test.expected);
    }
}

// A file being read can be read by others at the same time, but not written.
TEST(TextFile, AFileOpenedForReadingTakesNoWrites) {
    CTempFolder temp;
    std::wstring path = temp.Write(L"read.txt", "abc");
    std::wstring other = temp.Write(L"other.txt", "x");
    {
        CTextFile file(path.c_str(), false, 1252);
        // Writing to a file opened for reading is refused by the return value, not by an
        // exception.
        EXPECT_FALSE(file.WriteWide(1, L"x"));
        EXPECT_FALSE(file.WriteNarrow(1, "x"));
        EXPECT_FALSE(file.AppendFile(other.c_str()));
        CTextFile second(path.c_str(), false, 1252);
        EXPECT_STREQ(second.ReadLine(), L"abc");
        // The call allows other readers, so what makes it fail is that the open CTextFile objects
        // do not allow a writer.
        HANDLE writer =
            CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer);
    }
    EXPECT_EQ(CTempFolder::Read(path), "abc");
}

TEST(TextFile, ReadsTheWholeUnicodeData) {
    std::wstring path = TESSERA_UNICODE_DATA L"\\UnicodeData.txt";
    CTextFile file(path.c_str(), false, 1252);
    int count = 0;
    std::wstring first, last;
    while (const wchar_t* line = file.ReadLine()) {
        if (count++ == 0)
            first = line;
        last = line;
    }
    // The count and the last line belong to this copy of the data and have to change together with
    // it.
    EXPECT_EQ(count, 34924);
    EXPECT_EQ(first, L"0000;<control>;Cc;0;BN;;;;;N;NULL;;;;");
    EXPECT_EQ(last, L"10FFFD;<Plane 16 Private Use, Last>;Co;0;L;;;;;N;;;;;");
    // The name is given without its folder.
    EXPECT_STREQ(file.GetFileName(), L"UnicodeData.txt");
}
