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
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Disposer {
        Firebird::ThrowStatusWrapper& s;
        ~Disposer() { s.dispose(); }
    } disposer{status};
    try {
        return std::forward<Call>(call)(&status);
    } catch (const Firebird::FbException& e) {
        throw Error::fromStatus(e.getStatus());
    }
}

} // namespace fb
