#pragma once
#include "layout/entries/CharEntryGenerated.h"
#include <memory>
#include <string>
#include <vector>

// A CJK unified ideograph: its generated name and the lines the loaded Unihan data give it.
class CCharEntryIdeograph : public CCharEntryGenerated {
public:
    CCharEntryIdeograph(unsigned code, CBookFormat* format, const RECT& r);
    ~CCharEntryIdeograph() override;

    // The definition, the numeric values, the Chinese and the Japanese readings of the code, as
    // bulleted lines. Only reads what is loaded: entries are made on the layout thread, and the
    // interface thread loads the data before a run; with nothing loaded no line is added.
    virtual void AddUnihanLines(unsigned code);

private:
    // Appends "• " and the text as a line the entry keeps.
    void AddBulletLine(const std::wstring& text);

    std::vector<std::unique_ptr<wchar_t[]>> texts; // of the added lines
};
