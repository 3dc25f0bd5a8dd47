/*
 * Turns the Unihan values of one ideograph into bulleted lines that join its generated name, all
 * during construction. Each line's characters stay in a buffer kept in texts, because the line
 * only borrows them, and the destructor deletes the lines while those buffers still exist.
 */
#include "layout/entries/CharEntryIdeograph.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Item.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanKeys.h"
#include <algorithm>
#include <cwctype>

namespace {

// The Unihan keys of a display enumeration's default list, in its order.
template <class Type> std::vector<int> KeysOf() {
    CDynArray<typename Type::Value> list = Type::DefaultList();
    std::vector<int> keys;
    for (int i = 0; i < list.GetCount(); ++i)
        keys.push_back(UnihanKeyOfDisplayValue(list.At(i)));
    return keys;
}

// The value of the code under the key, when the key keeps values.
const wchar_t* ValueOf(int key, unsigned code) {
    return GetUnihanTable(key) ? FindUnihanValue(key, code) : nullptr;
}

// A blank after every ":" and ",".
std::wstring SpacedReading(const wchar_t* value) {
    // For example "a:b,c" becomes "a: b, c".
    std::wstring spaced;
    for (const wchar_t* p = value; *p; ++p) {
        spaced += *p;
        if (*p == L':' || *p == L',')
            spaced += L' ';
    }
    return spaced;
}

} // namespace

CCharEntryIdeograph::CCharEntryIdeograph(unsigned code, CBookFormat* format, const RECT& r)
    : CCharEntryGenerated(code, format, r, MakeCjkIdeographName(code), nullptr) {
    // The method is virtual, but called from a constructor it runs this class's version, whatever
    // a subclass overrides.
    AddUnihanLines(code);
}

CCharEntryIdeograph::~CCharEntryIdeograph() {
    DeleteLines();
}

void CCharEntryIdeograph::AddBulletLine(const std::wstring& text) {
    // Bullet, no-break space and terminator make the three extra; the length given to the line
    // leaves the terminator out.
    std::unique_ptr<wchar_t[]> line(new wchar_t[text.size() + 3]);
    line[0] = 0x2022;
    line[1] = 0x00A0;
    std::copy(text.begin(), text.end(), line.get() + 2);
    line[text.size() + 2] = L'\0';
    AddLine(line.get(), static_cast<int>(text.size() + 2), ItemType::CrossRef);
    // Moving the pointer leaves the characters where they are, so the address given to the line
    // stays valid, also when the vector grows.
    texts.push_back(std::move(line));
}

void CCharEntryIdeograph::AddUnihanLines(unsigned ideograph) {
    if (!IsCjkUnifiedIdeograph(ideograph) || !g_UnihanKeySets)
        return;
    static const std::vector<int> definitions = KeysOf<DEFTYPE>();
    static const std::vector<int> numerics = KeysOf<NUMERICSTYPE>();
    static const std::vector<int> chinese = KeysOf<CREADINGSTYPE>();
    for (int key : definitions)
        if (const wchar_t* value = ValueOf(key, ideograph))
            AddBulletLine(value);
    for (int key : numerics)
        if (const wchar_t* value = ValueOf(key, ideograph))
            AddBulletLine(std::wstring(L"Numeric Value: ") + value);
    for (int key : chinese)
        if (const wchar_t* value = ValueOf(key, ideograph))
            AddBulletLine(L"Chinese: " + SpacedReading(value));
    const wchar_t* kun = ValueOf(UnihanKey::JapaneseKun, ideograph);
    const wchar_t* on = ValueOf(UnihanKey::JapaneseOn, ideograph);
    if (!kun && !on)
        return;
    // One line serves both readings: kun HITO and on JIN give "Japanese: hito; JIN", and on alone
    // gives "Japanese: JIN".
    std::wstring japanese = L"Japanese: ";
    if (kun) {
        std::wstring lower(kun);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
        japanese += lower;
    }
    if (on) {
        if (kun)
            japanese += L"; ";
        japanese += on;
    }
    AddBulletLine(japanese);
}
