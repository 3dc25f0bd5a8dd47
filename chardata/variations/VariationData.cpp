/*
 * Reads variation sequences line by line into a separate CVariationRead and puts its table and two
 * sets in place of the loaded ones after the last line. An exception while reading therefore
 * destroys only the new data. Lookups search the current table by compatibility ideograph.
 */
#include "chardata/variations/VariationData.h"
#include "chardata/names/GeneratedNames.h"
#include "core/sets/BitSet.h"
#include "core/containers/HashObject.h"
#include "core/containers/HashTable.h"
#include "core/text/HexCodes.h"
#include "core/text/RefString.h"
#include "core/sets/SetSlots.h"
#include "core/parse/TokParser.h"
#include <cwchar>
#include <memory>

namespace {

constexpr int kTableSize = 4097;

// Starts as an empty table rather than null, so that a lookup before the first read simply finds
// nothing.
std::unique_ptr<CHashTable> g_VariationTable = std::make_unique<CHashTable>();

// The compatibility ideograph named at the end of a description ("CJK COMPATIBILITY
// IDEOGRAPH-2F80C"), else kNoCodePoint.
unsigned NamedCompatibilityIdeograph(const wchar_t* description) {
    const wchar_t* dash = description ? wcschr(description, L'-') : nullptr;
    if (!dash)
        return kNoCodePoint;
    bool valid;
    unsigned code = ParseHexCode(dash + 1, nullptr, &valid);
    // A dash may also occur in other descriptions, so what follows it must be valid hex and lie
    // among the compatibility ideographs.
    return valid && IsCjkCompatibilityIdeograph(code) ? code : kNoCodePoint;
}

// What one read builds before it replaces the loaded data.
struct CVariationRead {
    CVariationRead() : table(std::make_unique<CHashTable>()) { table->Reset(true, kTableSize); }
    ~CVariationRead() {
        ReleaseReference(compatibilityIdeographs);
        ReleaseReference(bases);
    }
    CVariationRead(const CVariationRead&) = delete;
    CVariationRead& operator=(const CVariationRead&) = delete;

    void ReadLine(CTokParser& parser);

    std::unique_ptr<CHashTable> table;
    CBitSet* compatibilityIdeographs = new CBitSet(); // one reference
    CBitSet* bases = new CBitSet();                   // one reference
};

void CVariationRead::ReadLine(CTokParser& parser) {
    if (parser.IsCommentLine(L"#") || !parser.NextToken())
        return;
    bool valid;
    unsigned base = ParseHexCode(parser.TokenText(), nullptr, &valid);
    if (!valid || base > kLastCodePoint) {
        parser.ReportError(L"Character code expected: %t\n", nullptr);
        return;
    }
    // Copied because the text is still needed after NextToken has moved the parser on.
    CRefString sequence(parser.TokenText());
    const wchar_t* description = parser.NextToken() ? parser.TokenText() : nullptr;
    // For "349E FE00" described as "CJK COMPATIBILITY IDEOGRAPH-2F80C", 2F80C is filed with that
    // sequence and 349E joins the bases. A unified ideograph without such a description is passed
    // over entirely; any other base skips the table and is only added to the bases.
    if (IsCjkUnifiedIdeograph(base)) {
        unsigned compatibility = NamedCompatibilityIdeograph(description);
        if (compatibility == kNoCodePoint)
            return;
        auto object = std::make_unique<HashObjectName>(sequence.Chars(), static_cast<int>(compatibility));
        // The first sequence filed for an ideograph stays; the rejected object is still held by
        // the unique_ptr and freed there.
        if (table->Insert(object->GetKey(), object.get()).outcome != CHashTable::Outcome::Stored) {
            parser.ReportError(L"Duplicate Variation Sequence for same compatibility Han character\n%t",
                               nullptr);
            return;
        }
        // The table owns its objects and has taken this one over.
        object.release();
        compatibilityIdeographs->Add(compatibility);
    }
    bases->Add(base);
}

} // namespace

bool ReadVariationData(CTextFile& file) {
    CVariationRead read;
    CTokParser parser(&file, L"generic data file");
    while (parser.NextLine())
        read.ReadLine(parser);
    // The old table is now in read and is freed on return.
    g_VariationTable.swap(read.table);
    StoreInSetSlot(read.compatibilityIdeographs, SetSlot::StandardizedVariants);
    // The slot has taken over the reference, so the destructor must not release it again.
    read.compatibilityIdeographs = nullptr;
    StoreInSetSlot(read.bases, SetSlot::VariationBases);
    read.bases = nullptr;
    return true;
}

const wchar_t* FindStandardizedVariation(unsigned code) {
    auto* object = static_cast<HashObjectName*>(g_VariationTable->Find(HashKeyChar(static_cast<int>(code))));
    return object ? object->GetName() : nullptr;
}
