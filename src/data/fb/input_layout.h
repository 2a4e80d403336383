#pragma once

#include "data/fb/owned.h"
#include "data/fb/wire_type.h"

#include <vector>

namespace Firebird {
class IMessageMetadata;
}

namespace fb {

// An input message laid out for the given parameter types: where each value and its
// null flag go in the buffer the engine reads.
struct InputLayout {
    Owned<Firebird::IMessageMetadata> metadata;
    unsigned length = 0;
    std::vector<unsigned> offsets;
    std::vector<unsigned> nullOffsets;
};

// Builds on the server's description of the parameters, one wire type per parameter.
InputLayout layoutInput(Firebird::IMessageMetadata* serverInput, const std::vector<WireType>& wires);

} // namespace fb
