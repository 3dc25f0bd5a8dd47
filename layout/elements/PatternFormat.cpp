/*
 * Formats patterns without printf, through a writer that counts every unit but stores only those
 * that fit. FormatPattern copies plain text, reads each conversion with ReadConversion and accepts
 * it only if the next argument has the matching type; PutArgument then turns the value into units
 * and PutField pads them. Since the count ignores the capacity, NewFormattedText can run the same
 * code twice, first to size the array and then to fill it.
 */
#include "layout/elements/PatternFormat.h"
#include <new>

namespace {

class CBoundedWriter {
public:
    CBoundedWriter(wchar_t* out, int capacity) : out(out), capacity(capacity), total(0) {}
    // Ends the text at its last stored unit: 3 units in a capacity of 10 put the NUL at index 3,
    // while 12 units put it at index 9.
    ~CBoundedWriter() {
        if (capacity > 0)
            out[total < capacity ? total : capacity - 1] = L'\0';
    }
    void Put(wchar_t c) {
        // The last unit is kept for the NUL. With capacity 0 the test is never true, so a null out
        // is not touched.
        if (total < capacity - 1)
            out[total] = c;
        ++total;
    }
    void Put(const wchar_t* from, const wchar_t* to) {
        while (from < to)
            Put(*from++);
    }
    void Pad(int n, wchar_t c) {
        for (; n > 0; --n)
            Put(c);
    }
    int Total() const { return total; }

private:
    wchar_t* out;
    int capacity;
    int total;
};

// The digits of value in the base, most significant first, into digits; answers their count.
int Digits(unsigned value, unsigned base, bool upper, wchar_t* digits) {
    const wchar_t* set = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    wchar_t reversed[16];
    int n = 0;
    // A do loop, so that 0 still gives one digit.
    do {
        reversed[n++] = set[value % base];
        value /= base;
    } while (value);
    for (int i = 0; i < n; ++i)
        digits[i] = reversed[n - 1 - i];
    return n;
}

struct CConversion {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    wchar_t type = 0;
    const wchar_t* end = nullptr; // past the conversion
};

// Reads the conversion that starts at the "%" at p; false when it is none this formatter knows.
bool ReadConversion(const wchar_t* p, CConversion& c) {
    ++p;
    // Takes one flag; a further "0" counts as a width digit, so "%-05d" is left-aligned with width
    // 5.
    if (*p == L'-' || *p == L'0') {
        c.leftAlign = *p == L'-';
        c.zeroPad = *p == L'0';
        ++p;
    }
    int digits = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p, ++digits)
        c.width = c.width * 10 + (*p - L'0');
    if (digits > 2)
        return false;
    switch (*p) {
    case L'd':
    case L'i':
    case L'u':
    case L'x':
    case L'X':
    case L'c':
    case L's':
        c.type = *p;
        c.end = p + 1;
        return true;
    default:
        return false;
    }
}

void PutField(CBoundedWriter& writer, const CConversion& c, const wchar_t* from, const wchar_t* to,
              bool negative) {
    // The sign counts towards the width and goes before zeros but after spaces: -42 in width 5
    // gives "-0042" with the "0" flag, "  -42" without a flag and "-42  " with "-".
    const int n = static_cast<int>(to - from) + (negative ? 1 : 0);
    const int pad = c.width > n ? c.width - n : 0;
    const bool zeros = c.zeroPad && c.type != L's' && c.type != L'c';
    if (!c.leftAlign && !zeros)
        writer.Pad(pad, L' ');
    if (negative)
        writer.Put(L'-');
    if (!c.leftAlign && zeros)
        writer.Pad(pad, L'0');
    writer.Put(from, to);
    if (c.leftAlign)
        writer.Pad(pad, L' ');
}

void PutArgument(CBoundedWriter& writer, const CConversion& c, const CFormatArg& arg) {
    if (c.type == L's') {
        const wchar_t* text = arg.text ? arg.text : L"";
        const wchar_t* end = text;
        while (*end)
            ++end;
        PutField(writer, c, text, end, false);
        return;
    }
    wchar_t digits[16];
    if (c.type == L'c') {
        digits[0] = static_cast<wchar_t>(arg.value);
        PutField(writer, c, digits, digits + 1, false);
        return;
    }
    const bool isSigned = c.type == L'd' || c.type == L'i';
    const bool negative = isSigned && arg.value < 0;
    unsigned magnitude = static_cast<unsigned>(arg.value);
    // Negated as unsigned, because the lowest int has no positive counterpart.
    if (negative)
        magnitude = 0u - magnitude;
    const unsigned base = c.type == L'x' || c.type == L'X' ? 16 : 10;
    const int n = Digits(magnitude, base, c.type == L'X', digits);
    PutField(writer, c, digits, digits + n, negative);
}

} // namespace

int FormatPattern(const wchar_t* pattern, const CFormatArgs& args, wchar_t* out, int capacity) {
    CBoundedWriter writer(out, capacity);
    int next = 0;
    for (const wchar_t* p = pattern ? pattern : L""; *p;) {
        if (*p != L'%') {
            writer.Put(*p++);
            continue;
        }
        if (p[1] == L'%') {
            writer.Put(L'%');
            p += 2;
            continue;
        }
        CConversion c;
        // An argument is consumed only on a match, so a rejected conversion leaves it for the next
        // one.
        if (ReadConversion(p, c) && next < args.count && args.items[next].isText == (c.type == L's')) {
            PutArgument(writer, c, args.items[next++]);
            p = c.end;
        } else {
            // Only the "%" is copied here; the rest of the rejected sequence follows as plain
            // text.
            writer.Put(*p++);
        }
    }
    return writer.Total();
}

wchar_t* NewFormattedText(const wchar_t* pattern, const CFormatArgs& args) {
    const int n = FormatPattern(pattern, args, nullptr, 0);
    wchar_t* text = new (std::nothrow) wchar_t[n + 1];
    if (text)
        FormatPattern(pattern, args, text, n + 1);
    return text;
}
