#include "layout/pages/ChartLocate.h"

void CChartLocate::Resolve(CResolvedHit& out) {
    out = CResolvedHit();
    out.code = code;
    out.fontId = static_cast<FontId>(column);
}
