#pragma once

// Qt prints pages without text, and without a word, when the report font is missing:
// say so at start instead.
void checkReportFont();
