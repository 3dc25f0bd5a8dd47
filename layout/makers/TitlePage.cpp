#include "layout/makers/TitlePage.h"
#include "chardata/names/Item.h"
#include "core/sets/Set.h"
#include "fonts/draw/SharedContext.h"
#include "layout/makers/PageMaker.h"

CPage* MakeTitlePage(CItem* cursor, CBookFormat* format, const CBlockHead* block) {
    for (CItem* item = cursor; item && item->type != ItemType::BlockStart; item = item->next) {
        if (item->type != ItemType::Title)
            continue;
        CTextPageMaker maker(block, kNoCodePoint, 0, item, item, format);
        CReferenceContextUse use;
        return maker.MakePage(0, use.Context());
    }
    return nullptr;
}
