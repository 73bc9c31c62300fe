#pragma once
// A field that reports its own changes: assigning a different value marks SceneChanges, assigning
// the same one does nothing (the layout writes computed values back every time it runs). Reads go
// through as the value itself; Edit() hands out the value to change in place, and marks. A field
// whose changes a reader wants to hear of apart from the rest names a second counter (`Also`, with
// a static Mark()), marked with SceneChanges.
#include <cstring>
#include <type_traits>

#include "engine/core/SceneChanges.h"

namespace engine {

template <typename T, typename Also = void>
class Tracked {
public:
    Tracked() = default;
    Tracked(const T& value) : value_(value) {}  // NOLINT: implicit, so fields initialise as the values they hold
    Tracked(const Tracked&) = default;

    Tracked& operator=(const T& value) {
        if (!Same(value_, value)) {
            value_ = value;
            Marked();
        }
        return *this;
    }
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }

    operator const T&() const { return value_; }  // NOLINT: implicit on purpose
    const T& Get() const { return value_; }
    /// Members of the value; through to the pointee of a pointer-like value (a shared sprite).
    auto operator->() const {
        if constexpr (requires { value_.operator->(); }) return value_.operator->();
        else return &value_;
    }
    decltype(auto) operator*() const requires requires(const T& v) { *v; } { return *value_; }
    explicit operator bool() const requires std::is_class_v<T> && std::is_constructible_v<bool, const T&> {
        return static_cast<bool>(value_);
    }
    auto get() const requires requires(const T& v) { v.get(); } { return value_.get(); }
    /// One member of the value (a coordinate, a channel), marking only when it differs.
    template <typename Member, typename V>
    void Set(Member member, const V& value) {
        T changed = value_;
        changed.*member = value;
        *this = changed;
    }
    /// Takes the value without marking; true when it differed. For an owner that reports the
    /// change in a narrower way of its own.
    bool Replace(const T& value) {
        if (Same(value_, value)) return false;
        value_ = value;
        return true;
    }
    T& Edit() {
        Marked();
        return value_;
    }

    template <typename U>
    Tracked& operator+=(const U& u) { return *this = T(value_ + u); }
    template <typename U>
    Tracked& operator-=(const U& u) { return *this = T(value_ - u); }

    bool operator==(const Tracked& other) const { return value_ == other.value_; }
    template <typename U>
        requires(!std::is_same_v<U, Tracked>)
    bool operator==(const U& other) const {
        return value_ == other;
    }

private:
    static void Marked() {
        SceneChanges::Mark();
        if constexpr (!std::is_void_v<Also>) Also::Mark();
    }
    // Values made of floats compare as bytes too: a −0 for a 0 is a change to a pass that
    // compares bytes. (Not those with padding, which a copy need not keep.)
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_trivially_copyable_v<T> && alignof(T) == 4 && sizeof(T) % 4 == 0)
            return a == b && std::memcmp(&a, &b, sizeof(T)) == 0;
        else
            return a == b;
    }

    T value_{};
};

template <typename T, typename A, typename U>
auto operator+(const Tracked<T, A>& a, const U& b) -> decltype(a.Get() + b) { return a.Get() + b; }
template <typename T, typename A, typename U>
auto operator*(const Tracked<T, A>& a, const U& b) -> decltype(a.Get() * b) { return a.Get() * b; }
template <typename Stream, typename T, typename A>
auto operator<<(Stream& out, const Tracked<T, A>& t) -> decltype(out << t.Get()) { return out << t.Get(); }

}  // namespace engine
