#pragma once

#include "timing.h"

class InvoiceFixture;

// The line store cycle with prepared statements and hand-laid messages, no data layer.
Timing rawLineStoreCycle(const InvoiceFixture& fixture, int rounds);
