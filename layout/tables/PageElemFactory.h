#pragma once
#include <windows.h>

class CPageElem;

// A source of page elements made one after another, for rows and columns that do not read the names
// list. Each element made is the caller's.
class CPageElemFactory {
public:
    CPageElemFactory() = default;
    CPageElemFactory(const CPageElemFactory&) = delete;
    CPageElemFactory& operator=(const CPageElemFactory&) = delete;
    virtual ~CPageElemFactory() = default;

    // Restarts and makes the first element on the rectangle; null when none is made.
    virtual CPageElem* CreateFirst(const RECT& r) = 0;
    virtual CPageElem* CreateNext(const RECT& r) = 0;
    // Steps back over the element made last.
    virtual void Unget() = 0;
    virtual bool IsExhausted() = 0;
};
