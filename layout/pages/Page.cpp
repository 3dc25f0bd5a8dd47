#include "layout/pages/Page.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "core/sets/SetSlots.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"
#include "layout/elements/Locate.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/RegisterMark.h"

namespace {

// The outlines of the diagnostics view, 10 twips wide.
constexpr int kOutlineWidth = 2;
constexpr int kTickLength = 180;

} // namespace

CPage::CPage(const CBookFormat* format, HINSTANCE module, int pageNumber)
    : format(format), module(module), pageNumber(pageNumber) {}

CPage::~CPage() {
    delete elements;
}

void CPage::Release() {
    if (--refCount <= 0)
        delete this;
}

void CPage::MirrorOnEvenPage(RECT& r) const {
    if (format->UsesMirrorMargins() && IsEvenPage())
        ::SetRect(&r, format->paperWidth - r.right, r.top, format->paperWidth - r.left, r.bottom);
}

RECT CPage::BodyOnPaper() const {
    RECT body;
    format->GetBodyRectOnPaper(body);
    MirrorOnEvenPage(body);
    return body;
}

void CPage::AddElementFirst(CPageElem* element) {
    elements = PrependChain(element, elements);
}

void CPage::Draw(CDrawContext& context, const RECT& clip) {
    HDC dc = context.Handle();
    const int mode = SetBkMode(dc, TRANSPARENT);
    if ((g_DiagnosticFlags & DiagnosticFlag::Margins) && format) {
        const RECT body = BodyOnPaper();
        DrawRectFrame(kOutlineWidth, context, body, RGB(0, 0, 0));
        CPenGuard pen(kOutlineWidth, context, RGB(0, 0, 0));
        const int middle = (body.left + body.right) / 2;
        MoveToEx(dc, middle, body.top, nullptr);
        LineTo(dc, middle, body.top - kTickLength);
    }
    for (CPageElem* e = elements; e; e = e->GetNext())
        e->Draw(context, clip);
    SetBkMode(dc, mode);
}

CLocate* CPage::HitTest(POINT point) {
    for (CPageElem* e = elements; e; e = e->GetNext())
        if (CLocate* hit = e->HitTest(point))
            return hit;
    return nullptr;
}

unsigned CPage::CodeAtPoint(POINT point) {
    return InnermostCode(HitTest(point));
}

bool CPage::FindCodeRect(RECT& out, unsigned code) {
    if (code >= 0x110000)
        return false;
    for (CPageElem* e = elements; e; e = e->GetNext())
        if (e->FindCodeRect(out, code))
            return true;
    return false;
}

bool CPage::IsEmptyPage() {
    CPageElem* first = elements;
    while (first && dynamic_cast<CRegisterMark*>(first))
        first = first->GetNext();
    if (first && first->IsEmpty()) {
        empty = true;
    } else if (IsSummaryPage()) {
        empty = true;
    } else if (firstCode > lastCode) {
        empty = true;
    } else {
        const CBitSet* undefined = g_SetSlots.GetAt(SetSlot::NotInNamesList);
        const unsigned last = lastCode > 0x10FFFF ? 0x10FFFF : lastCode;
        empty = firstCode > last || (undefined && undefined->FirstNonMember(firstCode, last) == kNoCodePoint);
    }
    return empty;
}
