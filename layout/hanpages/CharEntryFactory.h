#pragma once
#include "layout/tables/PageElemFactory.h"

// A source of character entries for a run of code points, made in code order.
class CCharEntryFactory : public CPageElemFactory {
public:
    virtual unsigned GetFirstCode() = 0;
    // The code of the next entry to be made.
    virtual unsigned GetCurrentCode() = 0;
    virtual unsigned GetLastCode() = 0;
};
