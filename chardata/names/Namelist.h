#pragma once
#include "chardata/names/Itemlist.h"

class CBitSet;
struct VariationState;

// A loaded names list: its items and what the load and the pages need besides them.
class CNamelist : public CItemlist {
public:
    static constexpr int kTextCapacity = 100; // with the NUL

    // The reserved text is string IDS_RESERVED_TEXT, the noncharacter text empty, no flag set. The statistics
    // of the last load start again from zero.
    CNamelist();
    // Releases defined.
    ~CNamelist() override;

    // Copy at most kTextCapacity - 1 units; null gives the empty text.
    void SetReservedText(const wchar_t* text);
    void SetNoncharacterText(const wchar_t* text);

    // The load's variation bookkeeping, created and released by the load; null otherwise.
    VariationState* variationState = nullptr;
    int reservedLength = 0;
    wchar_t reservedText[kTextCapacity];     // the name of reserved code points
    wchar_t noncharacterText[kTextCapacity]; // the name of noncharacters in ISO style
    CBitSet* defined = nullptr;              // the code points the list defines; one reference
    bool iso = false;                        // read for the ISO style view
    bool appendStatistics = false;           // a File Statistics page follows the list
    bool showTitleSection = false;           // the title section is kept as title pages
    bool suppressReservedLines = false;      // no reserved entries are made for gaps
};
