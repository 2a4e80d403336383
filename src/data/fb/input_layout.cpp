/*
 * Rewrites the server's parameter description to the program's own wire types, then reads back the
 * message length and the value and null-flag offsets of each parameter.
 */
#include "data/fb/input_layout.h"

#include "data/fb/api.h"

namespace fb {

namespace {

constexpr unsigned kUtf8CharSet = 4;

} // namespace

InputLayout layoutInput(Firebird::IMessageMetadata* serverInput, const std::vector<WireType>& wires)
{
    return invoke([&](auto* status) {
        // The builder starts from the server's description, so anything not set below keeps the
        // server's setting.
        const Owned builder(serverInput->getBuilder(status));
        for (unsigned i = 0; i < wires.size(); ++i) {
            // The builder keeps an item's old length when its type changes: set both.
            builder->setType(status, i, wires[i].type | 1);
            builder->setLength(status, i, wires[i].length);
            // A scale is set only for 64-bit integers, since that is the type here that carries
            // decimals.
            if (wires[i].type == SQL_INT64)
                builder->setScale(status, i, wires[i].scale);
            // Only text marked as UTF-8 gets a character set; other text keeps the server's.
            if (wires[i].utf8Text)
                builder->setCharSet(status, i, kUtf8CharSet);
        }
        InputLayout layout;
        layout.metadata.reset(builder->getMetadata(status));
        layout.length = layout.metadata->getMessageLength(status);
        // Offsets come from the built metadata and follow wires by index, so the offsets at
        // position i belong to wires[i].
        for (unsigned i = 0; i < wires.size(); ++i) {
            layout.offsets.push_back(layout.metadata->getOffset(status, i));
            layout.nullOffsets.push_back(layout.metadata->getNullOffset(status, i));
        }
        return layout;
    });
}

} // namespace fb
