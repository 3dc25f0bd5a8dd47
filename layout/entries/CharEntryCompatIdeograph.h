#pragma once
#include "layout/entries/CharEntryItem.h"
#include <memory>

// A CJK compatibility ideograph of the names list; one of F900..FAFF also shows the standardized
// variation sequence it stands for, as a "~" line, when variation data are loaded.
class CCharEntryCompatIdeograph : public CCharEntryItemInList {
public:
    // Only reads the loaded variation data: entries are made on the layout thread. next = the
    // first item after the entry.
    CCharEntryCompatIdeograph(CItem* item, CItem*& next, unsigned code, CBookFormat* format, const RECT& r);
    ~CCharEntryCompatIdeograph() override;

private:
    std::unique_ptr<wchar_t[]> variationText; // of the "~" line
};
