#pragma once
#include "chardata/project/ProjFileLoader.h"

// A property file of the project read on demand: its slot, the value list of its group (or the
// column of UnicodeData) and the property it gives.
struct PropertyFileSlot {
    int slot;  // a ProjectFileSlot
    int group; // a PredefinedGroup, or a UniDataField for the UnicodeData rows
    int propertyId;
};

// In the order they are loaded.
constexpr int kPropertyFileSlotCount = 10;
extern const PropertyFileSlot g_PropertyFileSlots[kPropertyFileSlotCount];

// Reads the project's UnicodeData file into the sets and properties of LoadUnicodeDataProperties.
class CUnicodeDataLoader : public CProjFileLoader {
public:
    CUnicodeDataLoader();

    int GetCodePage() const override;
    bool AllowBrowse() const override { return false; }
    bool Parse(CTextFile& file, CParseContext& context, void* userData) override;
};

// Reads a property file of the project into its entry of g_PropertyTable.
class CUCDPropertyLoader : public CProjFileLoader {
public:
    // kindName: borrowed, as the base takes it.
    CUCDPropertyLoader(int slot, const wchar_t* kindName, int group, int propertyId);

    int GetCodePage() const override;
    bool AllowBrowse() const override { return false; }
    // True when the entry holds a property afterwards.
    bool Parse(CTextFile& file, CParseContext& context, void* userData) override;
    int GetGroup() const { return group; }
    int GetPropertyId() const { return propertyId; }

private:
    int group;
    int propertyId;
};

// Loads every property of g_PropertyFileSlots whose entry is empty, from the project's files;
// false when there is no project, or when every property was there and nothing was loaded.
bool LoadPropertyFiles();
