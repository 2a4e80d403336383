#pragma once

namespace platform {

// The one stand-in a test puts in place of a platform service, until it takes it back.
template <class Service>
class Replaceable {
public:
    static Service& current(Service& real) { return s_replacement ? *s_replacement : real; }
    static void replace(Service* replacement) { s_replacement = replacement; }

private:
    static inline Service* s_replacement = nullptr;
};

} // namespace platform
