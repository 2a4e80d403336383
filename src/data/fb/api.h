#pragma once

#include <firebird/Interface.h>

#include <utility>

#include "data/fb/error.h"

namespace fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Runs a call of the OO API with a throwing status and turns the engine's
// exception into fb::Error.
template <typename Call>
auto invoke(Call&& call)
{
    // One status object serves every call: each API call clears it before it starts.
    static thread_local Firebird::IStatus* const shared = master()->getStatus();
    Firebird::ThrowStatusWrapper status(shared);
    try {
        return std::forward<Call>(call)(&status);
    } catch (const Firebird::FbException& e) {
        throw Error::fromStatus(e.getStatus());
    }
}

} // namespace fb
