/*
 * PostQuitMessage acts on the calling thread, so destruction must happen there.
 */
#include "core/settings/AppState.h"

CAppState::~CAppState() {
    PostQuitMessage(0);
}
