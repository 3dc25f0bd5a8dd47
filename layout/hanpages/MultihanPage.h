#pragma once
#include "layout/hanpages/CharEntryMultihan.h"
#include "layout/hanpages/CommonHanPage.h"

// The multi-source page of the unified ideographs, Tangut and seal script: a table of entries made
// for consecutive code points from the page's first code.
class CMultihanPage : public CCommonHanPage {
public:
    using CCommonHanPage::CCommonHanPage;

    // The table's entries from the first code on, as far as they fit; the last code becomes that of
    // the last entry placed.
    void BuildTable(CDrawContext& context, const RECT& body) override;
    // By the first code: 4E00..9FFF format 13, Extension A format 2, Extension B format 9 (format 3
    // with the view flag "CJK No B Source"), Tangut 15, seal script 16, anything else 3.
    void ChooseSourceLayout() override;
    // The glyph and radical-stroke factories and the entry factory from the first code.
    void CreateFactories() override;

protected:
    ~CMultihanPage() override = default;

private:
    std::unique_ptr<CMultihanCharEntryFactory> entryFactory;
};

// The format index ChooseSourceLayout picks for a page whose first code is the code.
int ChooseMultihanFormat(unsigned firstCode, const CBookFormat& format);
