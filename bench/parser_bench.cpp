// Tokens per second of the two token scanners over two large files of the character database.
// Usage: parser_bench [folder of the database]; prints name=value lines.
#include "bench/BenchClock.h"
#include "core/base/Except.h"
#include "core/files/MappedFile.h"
#include "core/files/TextFile.h"
#include "core/parse/TokParser.h"
#include "core/parse/UTF8Parser.h"
#include <cstdio>
#include <string>

namespace {

// Where the build machines install the database, as Wine shows it.
const wchar_t kDefaultFolder[] = L"Z:\\usr\\share\\unicode";
// Each scanner reads each file again until this much time has passed.
constexpr double kMinSeconds = 1.0;

template <class Parser> long long CountTokens(Parser& parser) {
    long long tokens = 0;
    while (parser.NextLine())
        while (parser.NextToken())
            ++tokens;
    return tokens;
}

long long ScanWide(const std::wstring& path) {
    CTextFile file(path.c_str(), false, CP_UTF8);
    CTokParser parser(&file, L"bench");
    return CountTokens(parser);
}

long long ScanNarrow(const std::wstring& path) {
    CMappedFile mapping(path.c_str(), false);
    CUTF8Parser parser(&mapping, L"bench");
    return CountTokens(parser);
}

void Measure(const char* name, long long (*scan)(const std::wstring&), const std::wstring& path) {
    long long tokens = 0;
    int runs = 0;
    double start = Now(), elapsed = 0;
    do {
        tokens = scan(path);
        ++runs;
        elapsed = Now() - start;
    } while (elapsed < kMinSeconds);
    printf("%s_tokens=%lld\n", name, tokens);
    printf("%s_tokens_per_second=%.0f\n", name, static_cast<double>(tokens) * runs / elapsed);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring folder = argc > 1 ? argv[1] : kDefaultFolder;
    try {
        for (auto [file, label] : {std::pair{L"UnicodeData.txt", "unicodedata"},
                                   std::pair{L"DerivedCoreProperties.txt", "derivedcoreproperties"}}) {
            std::wstring path = folder + L"\\" + file;
            Measure((std::string("ctokparser_") + label).c_str(), ScanWide, path);
            Measure((std::string("cutf8parser_") + label).c_str(), ScanNarrow, path);
        }
    } catch (const CExcept& e) {
        fwprintf(stderr, L"cannot read the database in %ls (message %d %ls)\n", folder.c_str(), e.MessageId(),
                 e.Detail());
        return 1;
    }
    return 0;
}
