#pragma once
#include "chardata/project/ProjFileLoader.h"

// Loads the standardized variation sequences file of the project's StdVariationSequFile slot.
class CVariationDataLoader : public CProjFileLoader {
public:
    CVariationDataLoader();

    int GetCodePage() const override;
    // ReadVariationData for the loader's slot; false for any other.
    bool Parse(CTextFile& file, CParseContext& context, void* userData) override;

private:
    CRefString kind; // the slot's kind name, which the base borrows
};

// False when the project's slot names no file; else locates it (the user may be asked) and loads
// it. On failure the slot is emptied, so that the file is not tried again; false then.
bool LoadVariationData();
// Loads the variation data unless slot 14 of g_SetSlots (the compatibility ideographs that have a
// sequence) has a member or the project's file was loaded already; true when the slot then has a
// member.
bool EnsureVariationDataLoaded();
