#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // With nothing scripted, any modal interaction a test did not expect fails that test instead
    // of waiting for a user who is not there.
    CScriptedModal strict;
    return RUN_ALL_TESTS();
}
