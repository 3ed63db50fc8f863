#pragma once

namespace korvandiste::app {

// Starts Korvandiste and runs it until its last window closes or the user quits. Returns the
// process's exit status: 0 after a normal end, 101 after a start-up failure, which it reports
// on standard error.
int run();

}  // namespace korvandiste::app
