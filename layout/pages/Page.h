#pragma once
#include "layout/elements/PageElem.h"
#include <memory>
#include <windows.h>

class CBlockHead;
class CBookFormat;
class CDrawContext;
class CLocate;

// One laid-out page of the book. The count is plain: a page made by the layout thread is measured
// and released there, and the user interface makes its own pages from the page makers.
class CPage {
public:
    // One reference (the creator's); no elements; no code points.
    CPage(const CBookFormat* format, HINSTANCE module, int pageNumber);
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    void AddReference() { ++refCount; }
    // Deletes the page when the last reference goes.
    void Release();

    // Transparent background; with DiagnosticFlag::Margins the body outline; every element.
    virtual void Draw(CDrawContext& context, const RECT& clip);
    // The hit chain (the caller's) of the first element that answers; null when none.
    virtual CLocate* HitTest(POINT point);
    // The innermost code other than 0x110000 that the point hits; 0x110000 when none.
    virtual unsigned CodeAtPoint(POINT point);
    virtual bool FindCodeRect(RECT& out, unsigned code);
    virtual bool IsChartPage() { return false; }
    virtual bool IsTablePage() { return false; }
    virtual bool IsSummaryPage() { return false; }
    // Also stored in empty. Registration marks are never asked: they are on every page.
    virtual bool IsEmptyPage();

    // Takes the element (and its chain) as the first of the page; the page's elements follow.
    void AddElementFirst(CPageElem* element);
    CPageElem* Elements() const { return elements; } // borrowed
    bool IsEvenPage() const { return pageNumber % 2 == 0; }
    // With mirror margins on an even page, the rectangle mirrored across the paper.
    void MirrorOnEvenPage(RECT& r) const;
    // The body on the paper, mirrored with MirrorOnEvenPage.
    RECT BodyOnPaper() const;

    const CBookFormat* format; // borrowed
    HINSTANCE module;
    unsigned firstCode = 0x110000;
    unsigned lastCode = 0x110000;
    const CBlockHead* block = nullptr; // borrowed
    bool empty = true;
    int pageNumber;

protected:
    virtual ~CPage();

    int refCount = 1;
    CPageElem* elements = nullptr; // owned chain
};

// Gives a page's reference back, for a std::unique_ptr that holds one.
struct PageRelease {
    void operator()(CPage* page) const { page->Release(); }
};
using PagePtr = std::unique_ptr<CPage, PageRelease>;
