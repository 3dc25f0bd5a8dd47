#include "layout/pages/IndexTab.h"
#include "fonts/draw/DrawContext.h"

void CIndexTab::Draw(CDrawContext& context, const RECT&) {
    FillRect(context.Handle(), &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}
