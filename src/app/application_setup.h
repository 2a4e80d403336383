#pragma once

// Qt prints pages without text, and without a word, when the report font is missing:
// say so at start instead.
void checkReportFont();

// Title, Turkish locale and Qt's own texts in Turkish, then the font check.
void prepareApplication();
