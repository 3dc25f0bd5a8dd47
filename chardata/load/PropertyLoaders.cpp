/*
 * Fills the empty entries of the property table from the project's files. LoadPropertyFiles walks
 * the slot table and runs a CUCDPropertyLoader for each missing property, then reads UnicodeData
 * once if the General Category is still missing, since that one read supplies several properties.
 * The loader classes choose the code page and store what was parsed; they receive the file already
 * open.
 */
#include "chardata/load/PropertyLoaders.h"
#include "chardata/load/CharacterDataLoad.h"
#include "chardata/project/DataFileSlots.h"
#include "chardata/project/ProjState.h"
#include "chardata/properties/PropertiesTable.h"
#include "chardata/properties/PropertyValueLists.h"
#include "chardata/properties/UCDPropPredefined.h"

// kPropertyFileSlotCount must equal the number of rows here: with fewer rows the array would end
// in zeroed ones, which LoadPropertyFiles would still visit.
const PropertyFileSlot g_PropertyFileSlots[kPropertyFileSlotCount] = {
    {ProjectFileSlot::UnicodeDataFile, UniDataField::GeneralCategory, PropertyId::GeneralCategory},
    {ProjectFileSlot::UnicodeDataFile, UniDataField::BidiClass, PropertyId::BidiClass},
    {ProjectFileSlot::UnicodeDataFile, UniDataField::CombiningClass, PropertyId::CombiningClass},
    {ProjectFileSlot::UnicodeDataFile, UniDataField::DecompositionType, PropertyId::DecompositionType},
    {ProjectFileSlot::IndicSyllabicCategoryFile, PredefinedGroup::IndicSyllabic,
     PropertyId::IndicSyllabicCategory},
    {ProjectFileSlot::IndicPositionalCategoryFile, PredefinedGroup::IndicPositional,
     PropertyId::IndicPositionalCategory},
    {ProjectFileSlot::MathClassFile, PredefinedGroup::MathClass, PropertyId::MathClass},
    {ProjectFileSlot::VerticalOrientationFile, PredefinedGroup::VerticalOrientation,
     PropertyId::VerticalOrientation},
    {ProjectFileSlot::JoiningGroupFile, PredefinedGroup::JoiningGroup, PropertyId::JoiningGroup},
    {ProjectFileSlot::JoiningTypeFile, PredefinedGroup::JoiningType, PropertyId::JoiningType},
};

namespace {

constexpr int kUnicodeDataCodePage = 1252;
constexpr int kPropertyCodePage = 65001;
const wchar_t kUnicodeDataKind[] = L"Unicode Data file (parsing for names)";

CProperty* EntryOf(int propertyId) {
    return g_PropertyTable.GetAt(propertyId - PropertyId::Base);
}

} // namespace

CUnicodeDataLoader::CUnicodeDataLoader()
    : CProjFileLoader(ProjectFileSlot::UnicodeDataFile, kUnicodeDataKind) {}

int CUnicodeDataLoader::GetCodePage() const {
    return kUnicodeDataCodePage;
}

bool CUnicodeDataLoader::Parse(CTextFile& file, CParseContext&, void*) {
    return LoadUnicodeDataProperties(file);
}

CUCDPropertyLoader::CUCDPropertyLoader(int slot, const wchar_t* kindName, int group, int propertyId)
    : CProjFileLoader(slot, kindName), group(group), propertyId(propertyId) {}

int CUCDPropertyLoader::GetCodePage() const {
    return kPropertyCodePage;
}

bool CUCDPropertyLoader::Parse(CTextFile& file, CParseContext&, void*) {
    // A null property leaves the entry empty, and the check below then returns false.
    g_PropertyTable.SetAt(propertyId - PropertyId::Base, ReadPredefinedProperty(file, group));
    return EntryOf(propertyId) != nullptr;
}

bool LoadPropertyFiles() {
    CProjState* state = g_ProjStateInstance;
    if (!state)
        return false;
    bool loaded = false;
    for (const PropertyFileSlot& row : g_PropertyFileSlots) {
        // The UnicodeData rows carry a column number in group, not a PredefinedGroup, so they must
        // not reach CUCDPropertyLoader.
        if (row.slot == ProjectFileSlot::UnicodeDataFile || EntryOf(row.propertyId))
            continue;
        // kind has to outlive the loader, which borrows its characters; the temporary loader is
        // gone at the end of the next statement.
        CRefString kind = state->GetSlotKindName(row.slot);
        CUCDPropertyLoader(row.slot, kind.Chars(), row.group, row.propertyId).Load(nullptr);
        loaded = true;
    }
    // This entry alone decides for the four UnicodeData rows, which a single read serves.
    if (!EntryOf(PropertyId::GeneralCategory)) {
        CUnicodeDataLoader().Load(nullptr);
        loaded = true;
    }
    return loaded;
}
