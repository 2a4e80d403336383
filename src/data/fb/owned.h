#pragma once

#include <utility>

namespace fb {

// Owns one interface of the engine's OO API and releases it (or disposes of it) when it
// goes out of scope, also when a call in between throws. The ending calls — commit,
// rollback, detach, close, free — release the interface themselves when they succeed:
// call letGo() right after them so it is not released a second time.
template <typename Interface>
class Owned {
public:
    Owned() = default;
    explicit Owned(Interface* pointer) noexcept
        : m_pointer(pointer)
    {
    }
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept
        : m_pointer(other.letGo())
    {
    }
    Owned& operator=(Owned&& other) noexcept
    {
        reset(other.letGo());
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    [[nodiscard]] Interface* get() const noexcept { return m_pointer; }
    Interface* operator->() const noexcept { return m_pointer; }
    explicit operator bool() const noexcept { return m_pointer != nullptr; }

    void reset(Interface* pointer = nullptr) noexcept
    {
        if (Interface* old = std::exchange(m_pointer, pointer))
            end(old);
    }

    // Gives up ownership without releasing: the engine has released it already.
    Interface* letGo() noexcept { return std::exchange(m_pointer, nullptr); }

private:
    static void end(Interface* pointer) noexcept
    {
        // Reference-counted interfaces are released; builders and status objects are disposed of.
        if constexpr (requires { pointer->release(); })
            pointer->release();
        else
            pointer->dispose();
    }

    Interface* m_pointer = nullptr;
};

} // namespace fb
