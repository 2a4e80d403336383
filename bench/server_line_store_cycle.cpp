/*
 * Runs the data layer's line store cycle both against an embedded database and against one served
 * by a private server. There are three runs per side, alternating, with a fresh InvoiceFixture for
 * every measurement. The runs' timings are merged per side, and the JSON holds both sides and the
 * ratio of their medians.
 */
#include "server_line_store_cycle.h"

#include "invoice_fixture.h"
#include "line_store_cycle.h"
#include "timing.h"

#include "support/private_server.h"

QJsonObject benchServerLineStoreCycle(int rounds)
{
    const PrivateServer server;
    // When the server has a problem, only the error is returned and nothing is measured.
    if (!server.problem().isEmpty())
        return {{"server_line_store_cycle_error", server.problem()}};
    // As the embedded figure: a database of its own for each run, runs alternating.
    constexpr int kRuns = 3;
    Timing embedded;
    Timing remote;
    for (int run = 0; run < kRuns; ++run) {
        const InvoiceFixture local(50);
        embedded.add(lineStoreCycleThroughDataLayer(local.databasePath(), InvoiceFixture::password(), rounds));
        const InvoiceFixture served(50);
        remote.add(lineStoreCycleThroughDataLayer(server.remotePath(served.databasePath()), server.password(), rounds));
    }
    // A ratio above 1 means the server's median is slower than the embedded median.
    return {{"server_line_store_cycle", remote.toJson()},
            {"server_line_store_cycle_embedded", embedded.toJson()},
            {"server_line_store_cycle_ratio", remote.percentile(0.5) / embedded.percentile(0.5)}};
}
