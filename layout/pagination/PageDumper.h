#pragma once
#include <memory>

class CTextFile;

// The name of the pagination dump, also written into its header.
constexpr const wchar_t* kPaginationFileName = L"Pagination.txt";

// Writes the pagination of the book as text: a header that explains the fields, then one line per
// kept page, "index;first;last;type;block name", the codes in hex and the type one of EMPTY, TEXT,
// CHART, NAME, BOTH and SUMMARY. Every line ends with CR LF, in the file's own encoding.
class CPageDumper {
public:
    // The file is borrowed and outlives the dumper.
    static std::unique_ptr<CPageDumper> Create(CTextFile& file);
    CPageDumper(const CPageDumper&) = delete;
    CPageDumper& operator=(const CPageDumper&) = delete;

    // The header, dated now.
    void WriteHeader();
    // A line for each page maker up to the first that the table does not give (busy or past the
    // end); answers the lines written.
    int WritePages();

private:
    explicit CPageDumper(CTextFile& file) : file(file) {}
    void WriteLine(const wchar_t* text);

    CTextFile& file;
};
