#include "layout/loading/UnihanReload.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/pagination/LayoutThread.h"

bool LoadUnihanDatabaseSafely(const wchar_t* path) {
    if (!StopLayoutThread())
        return false;
    {
        // Only a paint in progress is waited for; the load's own reports may let the next one in.
        CPageChangeClaim claim;
        if (!claim.IsClaimed())
            return false;
    }
    return LoadUnihanDatabase(path);
}
