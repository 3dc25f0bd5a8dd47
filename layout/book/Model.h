#pragma once
#include <windows.h>

class CBookFormat;
class CDrawContext;
class CLocate;

// What the book window shows and moves through: one current page of a book of pageCount pages.
// Every operation runs on the user-interface thread. A move answers true when it switched, or when
// the page could not be made yet and stays as it was.
class CModel {
public:
    // format: borrowed, the one of the book-format settings group.
    CModel(CBookFormat* format, HINSTANCE instance) : format(format), instance(instance) {}
    virtual ~CModel() = default;
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;

    virtual void SetInstance(HINSTANCE module) { instance = module; }
    // The first later page that IsPageShown accepts; none: no move.
    virtual bool NextPage();
    // The nearest earlier page that IsPageShown accepts, page 0 when none of pages 1.. is; at page 0
    // no move.
    virtual bool PreviousPage();
    virtual bool NextPlane() = 0;
    virtual bool PreviousPlane() = 0;
    virtual bool NextSection() = 0;
    virtual bool PreviousSection() = 0;
    virtual bool GoBack() = 0;
    virtual bool CanGoNextPage() const { return currentPage + 1 < pageCount; }
    virtual bool CanGoPreviousPage() const { return currentPage > 0; }
    virtual bool CanGoNextPlane() = 0;
    virtual bool CanGoPreviousPlane() = 0;
    virtual bool CanGoNextSection() = 0;
    virtual bool CanGoPreviousSection() = 0;
    virtual bool CanGoBack() const = 0;
    virtual int GetCurrentPage() const { return currentPage; }
    virtual bool HasNextHighlight() = 0;
    virtual bool HasPreviousHighlight() = 0;
    virtual bool PageHasHighlight() = 0;
    virtual bool GoToNextHighlight() = 0;
    virtual bool GoToPreviousHighlight() = 0;
    virtual bool GoToPage(int index) = 0;
    virtual bool RefreshPage() { return GoToPage(currentPage); }
    virtual int GetPageCount() const { return pageCount; }
    // When the current page lies beyond the new count, goes to page 0.
    virtual void SetPageCount(int count);
    virtual int GetSectionCount() const { return pageCount / 16; }
    virtual bool IsPageShown(int index) = 0;
    // Answers the number it replaces.
    virtual int SetStartingPageNumber(int number);
    virtual int GetStartingPageNumber() const;
    virtual int PageIndexToNumber(int index) const { return index + GetStartingPageNumber(); }
    virtual int PageNumberToIndex(int number) const { return number - GetStartingPageNumber(); }
    virtual void DrawPage(CDrawContext& context, const RECT& clip) = 0;
    // 0x110000 when no code lies under the point or the page is being changed.
    virtual unsigned CodeAtPoint(POINT point) = 0;
    // The caller's chain; null when nothing is hit or the page is being changed.
    virtual CLocate* HitTest(POINT point) = 0;
    virtual void GetCellSize(SIZE& size) const;
    // Until EndPrintLayout the format draws its margins and headers.
    virtual void BeginPrintLayout() = 0;
    virtual void EndPrintLayout() = 0;
    virtual bool IsListing() const { return false; }
    virtual int GetPrintScale() const { return 100; }

    CBookFormat* GetFormat() const { return format; } // borrowed

protected:
    // The first page from first up to (not including) end that IsPageShown accepts; -1 when none.
    int FirstShownPage(int first, int end);

    int currentPage = 0;
    int pageCount = 0;
    CBookFormat* format; // borrowed
    HINSTANCE instance;  // the module of the string table
};
