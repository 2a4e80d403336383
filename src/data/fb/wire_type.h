#pragma once

namespace fb {

// How one parameter goes on the wire: its type and, for text, its length.
struct WireType {
    unsigned type;
    int scale = 0;
    unsigned length = 0;
    bool utf8Text = false;

    friend bool operator==(const WireType&, const WireType&) = default;
};

} // namespace fb
