/*
 * Checks the holder that releases a counted object when it goes out of scope, by counting how many
 * objects are alive after an exception, a Reset and a Detach.
 */
#include "core/sets/ReleaseReference.h"
#include "core/sets/ReferenceCountedObject.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct CCounted : CReferenceCountedObject {
    // The counter belongs to the test and must outlive the object, whose destructor still writes
    // to it.
    explicit CCounted(int& alive) : alive(alive) { ++alive; }
    ~CCounted() override { --alive; }
    int& alive;
};

} // namespace

TEST(ReleaseReference, DropsItsReferenceOnEveryExit) {
    int alive = 0;
    EXPECT_THROW(
        {
            CReleaseReference<CCounted> held(new CCounted(alive));
            throw std::runtime_error("reader failed");
        },
        std::runtime_error);
    EXPECT_EQ(alive, 0);

    CCounted* shared = new CCounted(alive);
    // The second reference keeps the object alive after the holder has let go of its own.
    shared->AddReference();
    {
        CReleaseReference<CCounted> held(shared);
        // Reset releases the held reference and takes over the new object, so both objects are
        // alive here.
        held.Reset(new CCounted(alive));
        EXPECT_EQ(shared->GetReferenceCount(), 1);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 1);
    shared->Release();
    EXPECT_EQ(alive, 0);
}

TEST(ReleaseReference, DetachHandsTheReferenceOn) {
    int alive = 0;
    CCounted* kept;
    {
        CReleaseReference<CCounted> held(new CCounted(alive));
        kept = held.Detach();
        EXPECT_EQ(held.Get(), nullptr);
    }
    EXPECT_EQ(alive, 1);
    // After Detach the caller owes this release. It returns the references left, and zero means
    // the object is gone.
    EXPECT_EQ(kept->Release(), 0);
    EXPECT_EQ(alive, 0);
}
