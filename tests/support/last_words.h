// Has a test program that dies say which test it was running: its own output is lost with it.
#pragma once

namespace px::test {

// Records each test as it starts and ends, and, if the process dies of a fault, an abort or a sanitizer's
// report, writes to stderr a line such as "*** died of SIGSEGV while running Suite.Test". Call once, after
// InitGoogleTest. Handlers that were there before still run after it; on Windows the exception filter that
// was there before runs first, and one that resumes the program leaves it silent.
void name_the_test_at_death();

}  // namespace px::test
