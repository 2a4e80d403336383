#pragma once

namespace fb {
class Database;
}

// Ends the bench with a message unless the company holds `invoices` invoices of about five
// lines, every text filled, each header's totals equal to its lines' sums, and the line
// values equal to what the triggers compute.
void checkFixture(fb::Database& database, int invoices);
