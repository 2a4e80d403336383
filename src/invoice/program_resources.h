#pragma once

// The program's own pictures (login, about window) live in a static library:
// their resource block must be registered once before the first use.
void loadProgramResources();
