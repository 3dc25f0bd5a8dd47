#pragma once
#include "core/settings/State.h"

// The settings group that lives as long as the program's main window: destroying it posts WM_QUIT,
// which ends the main message loop.
class CAppState : public CState {
public:
    ~CAppState() override;
};
