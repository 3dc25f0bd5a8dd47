#pragma once
#include "core/settings/ListState.h"

// The recent-file list, newest first, in the History group: "RecentFile1" to "RecentFile9" with the
// count value "RecentFiles".
class CRecentState : public CListState {
public:
    static constexpr int entries = 9;

    CRecentState();
    // Writes the list back when an entry changed, and always unless g_DiscardOnExit is set.
    ~CRecentState() override;
};
