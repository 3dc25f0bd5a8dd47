/*
 * Allocates a null element without throwing; the result is null when memory runs out.
 */
#include "layout/hanpages/PageElemNull.h"
#include <new>

CPageElem* NewPageElemNull(const RECT& r) {
    return new (std::nothrow) CPageElemNull(r);
}
