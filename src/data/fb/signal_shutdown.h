#pragma once

namespace fb {

// On SIGINT and SIGTERM the engine shuts itself down and leaves the program running over
// dead connections. The program ends in its own order instead (storing, then committing),
// so that shutdown is refused; the engine's shutdown at the process's exit is left alone.
void refuseShutdownOnSignal();

} // namespace fb
