#pragma once
#include "core/containers/DynArray.h"
#include "core/text/OwnedString.h"
#include "layout/elements/TabbedLine.h"
#include "layout/hansources/RadicalStroke.h"
#include "layout/tables/PageElemFactory.h"

// One radical-stroke value of an ideograph: the radical's glyph, then the value. A type of its own,
// so that an entry's layout tells these lines from its other lines.
class CRSLine : public CTabbedLine {
public:
    using CTabbedLine::CTabbedLine;
};

// The radical-stroke lines of one code point: one per value of each key of the list that the loaded
// data have, a key's several values (separated by blanks) on lines of their own.
class CRSLineFactory : public CPageElemFactory {
public:
    // The list and the tab stops are the page's and outlive the factory.
    CRSLineFactory(const CRSList* keys, const CArray<int>* tabStops);

    CPageElem* CreateFirst(const RECT& r) override;
    CPageElem* CreateNext(const RECT& r) override { return CreateLine(r); }
    void Unget() override {}
    bool IsExhausted() override;

    // The line of the next value: the rest of the current key's values, else the next key's; a
    // placeholder for a key without data. An empty line for an empty value.
    CPageElem* CreateLine(const RECT& r);

    void SetCode(unsigned newCode) { code = newCode; }

private:
    int cursor; // into the keys; -1 before the first
    COwnedString pending;
    unsigned code;
    const CRSList* keys;         // borrowed
    const CArray<int>* tabStops; // borrowed
};

// Every non-empty radical-stroke line of the code from the factory over the rectangle, in front of
// following (taken); answers the head, following itself when there is no line.
CPageElem* BuildRSLines(unsigned code, CRSLineFactory& factory, CPageElem* following, const RECT& r);
