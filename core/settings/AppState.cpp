#include "chardata/AppState.h"

CAppState::~CAppState() {
    PostQuitMessage(0);
}
