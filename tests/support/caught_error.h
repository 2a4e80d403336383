#pragma once

#include "data/fb/error.h"

#include <optional>

// The fb::Error a call throws, if any, so a test can look at its message.
template <typename Call>
std::optional<fb::Error> caughtError(Call&& call)
{
    try {
        std::forward<Call>(call)();
    } catch (const fb::Error& e) {
        return e;
    }
    return std::nullopt;
}
