/*
 * Swaps the context's font by ID on construction and back on destruction.
 */
#include "layout/elements/LineFont.h"
#include "fonts/draw/DrawContext.h"

CLineFont::CLineFont(CDrawContext& context, FontId id)
    : context(context), previous(context.SelectFontId(id)) {}

CLineFont::~CLineFont() {
    context.SelectFontId(previous);
}
