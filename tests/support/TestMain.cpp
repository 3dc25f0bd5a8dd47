#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>

int wmain(int argc, wchar_t** argv) {
    // A test that crashes on purpose (a death test) must end its child at once, not show the
    // system's fault box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    // With nothing scripted, any modal interaction a test did not expect fails that test instead
    // of waiting for a user who is not there.
    CScriptedModal strict;
    return RUN_ALL_TESTS();
}
