#pragma once
#include "core/settings/ListState.h"

// The user preferences in the UserPreferences group: the chosen printer, the help pages, the frame
// window's placement and the zoom.
class CUserState : public CListState {
public:
    // Indexes of the texts, stored as "UserStrings" entries.
    struct UserText {
        enum Value { PrinterDriver, PrinterDevice, PrinterPort, HelpFile, AdvancedHelp, Count };
    };
    // Indexes of the DWORDs, stored as "UserValues" entries.
    struct UserValue {
        enum Value { WindowX, WindowY, WindowH, WindowW, Scale, Count };
    };

    CUserState();
    // Always writes the group back.
    ~CUserState() override;
    // The defaults, every entry in use.
    void Reset() override;
};
