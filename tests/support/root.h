// Test cases that need root: a file system mounted, a device node made, a
// file given to another user, a helper run as another user. For anybody
// else they are skipped with the reason, as Qt's own tests do; their CTest
// tests carry the label "root" (doc/entwicklung.md, "Tests").
#pragma once

#include <QTest>
#include <unistd.h>

namespace kelmo::test {

inline bool AlsRoot() { return ::geteuid() == 0; }

}  // namespace kelmo::test

// In a test function: skips the rest of it (this row of a data-driven one)
// unless the test runs as root.
#define KELMO_NUR_ALS_ROOT(wozu)                                                                                       \
    do {                                                                                                               \
        if (!kelmo::test::AlsRoot())                                                                                   \
            QSKIP("needs root: " wozu);                                                                                \
    } while (false)
