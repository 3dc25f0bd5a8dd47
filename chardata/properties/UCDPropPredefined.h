#pragma once
#include "chardata/properties/PropertyValueLists.h"
#include "chardata/properties/UCDPropFile.h"

// A property file read with one of the predefined value lists.
class CUCDPropPredefined : public CUCDPropFile {
public:
    // group is a PredefinedGroup; one outside 0..19 throws CExcept IDS_NOT_IMPLEMENTED.
    CUCDPropPredefined(CTextFile& file, int group);

    // For the normalization properties the "=Yes" quick-check sets are then what is in neither the
    // "=N" nor the "=M" set of their property.
    int Read() override;
    void InitValueList() override;
    // The set at target becomes the complement of the union of the sets at a and b (a missing set
    // counts as empty).
    void DeriveComplementSet(int target, int a, int b);

private:
    int group;
};

// Reads the file with the group's list; the merged property (the caller's reference) or null when
// its value sets overlap.
CProperty* ReadPredefinedProperty(CTextFile& file, int group);
// The same for the file at path, read as UTF-8 unless a byte-order mark says otherwise.
CProperty* LoadPropertyFile(const wchar_t* path, int group);
