/*
 * Holds either a success value or an error in one variant. Alternative 0 is the value and
 * alternative 1 the error, so the state is told by position and stays clear even when T and E are
 * the same type. Code outside the class builds one through success() or failure(), tests the
 * state, then reads the matching side; map() and mapError() convert one side into a new Result.
 */
#pragma once
// What every completion receives: a value or a typed failure.
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Error.hpp"

namespace platform {

// An empty success value, for results that carry no payload.
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <typename T, typename E = Error> class Result {
public:
    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool isSuccess() const { return v_.index() == 0; }
    bool isFailure() const { return v_.index() == 1; }
    explicit operator bool() const { return isSuccess(); }

    // Reading the side that is not held throws std::bad_variant_access, so test the state first or
    // use valuePtr() and errorPtr(), which give null.
    const T& value() const& { return std::get<0>(v_); }
    T& value() & { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const E& error() const& { return std::get<1>(v_); }
    E&& error() && { return std::get<1>(std::move(v_)); }
    const T* valuePtr() const { return std::get_if<0>(&v_); }
    const E* errorPtr() const { return std::get_if<1>(&v_); }

    // f runs only on success; a failure copies its error across. f must return a value, since a
    // variant cannot hold void.
    template <typename F> auto map(F&& f) const -> Result<std::invoke_result_t<F, const T&>, E> {
        using U = std::invoke_result_t<F, const T&>;
        if (isSuccess())
            return Result<U, E>::success(f(value()));
        return Result<U, E>::failure(error());
    }
    template <typename F> auto mapError(F&& f) const -> Result<T, std::invoke_result_t<F, const E&>> {
        using G = std::invoke_result_t<F, const E&>;
        if (isSuccess())
            return Result<T, G>::success(value());
        return Result<T, G>::failure(f(error()));
    }

private:
    template <std::size_t I, typename A> Result(std::in_place_index_t<I> i, A&& a) : v_(i, std::forward<A>(a)) {}
    std::variant<T, E> v_;
};

} // namespace platform
