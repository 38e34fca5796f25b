#pragma once
// How a stream ends, and the failure type of streams that cannot fail.
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/Error.hpp"

namespace platform::reactive {

// The failure type of a stream that cannot fail: no value of it is ever made.
struct Never {
    Never() = delete;
    bool operator==(const Never&) const { return true; }
};

template <typename F> class Completion {
public:
    static Completion finished() { return Completion(); }
    static Completion failure(F error) {
        Completion c;
        c.error_.emplace(std::move(error));
        return c;
    }

    bool isFinished() const { return !error_.has_value(); }
    bool isFailure() const { return error_.has_value(); }
    // Only for a failure.
    const F& error() const { return *error_; }

private:
    Completion() = default;
    std::optional<F> error_;
};

namespace detail {

template <typename F> inline constexpr bool isNever = std::is_same_v<F, Never>;

// The failure type of a stream made of two: equal types stay, Never gives way to the other.
template <typename A, typename B> struct JoinFailure {
    static_assert(std::is_same_v<A, B> || isNever<A> || isNever<B>,
                  "streams with different failure types: use mapError or setFailureType first");
    using type = std::conditional_t<isNever<A>, B, A>;
};
template <typename A, typename B> using JoinFailureT = typename JoinFailure<A, B>::type;

// A completion seen through a wider failure type (Never widens to anything).
template <typename To, typename From> Completion<To> widen(const Completion<From>& c) {
    if constexpr (std::is_same_v<To, From>) {
        return c;
    } else {
        static_assert(isNever<From>, "a completion only widens from Never");
        return Completion<To>::finished();
    }
}

template <typename F>
inline constexpr bool becomesError =
    std::is_same_v<F, Error> || std::is_base_of_v<ErrorBase, F> || isNever<F>;

// Any failure as the platform error value (for operators whose failure is "any error").
template <typename F> Error toError(const F& f) {
    if constexpr (std::is_same_v<F, Error>) {
        return f;
    } else if constexpr (std::is_base_of_v<ErrorBase, F>) {
        return Error(f);
    } else {
        static_assert(isNever<F>, "failure type is neither platform::Error nor an ErrorBase");
        __builtin_unreachable();
    }
}

} // namespace detail

} // namespace platform::reactive
