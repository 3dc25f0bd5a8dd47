/*
 * Returns the count from a local, since the object may already be deleted.
 */
#include "core/sets/ReferenceCountedObject.h"

LONG CReferenceCountedObject::Release() {
    LONG left = InterlockedDecrement(&refCount);
    if (left == 0)
        delete this;
    return left;
}
