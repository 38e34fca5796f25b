#pragma once
// An optional record member held on the heap and shared by every copy of its record: a
// large member that most records lack (a show's embedded video or series) then costs one
// pointer instead of its full size in every record of a long list, and copying the record
// does not copy it. Read only; it reads as a const std::optional<T>&.
#include <memory>
#include <optional>
#include <utility>

namespace restkit {

template <typename T> class SharedOptional {
public:
    SharedOptional() = default;
    SharedOptional(std::nullopt_t) {}
    SharedOptional(T value) : held_(std::make_shared<const std::optional<T>>(std::move(value))) {}
    SharedOptional(std::optional<T> value) {
        if (value)
            held_ = std::make_shared<const std::optional<T>>(std::move(value));
    }

    const std::optional<T>& get() const {
        static const std::optional<T> none;
        return held_ ? *held_ : none;
    }
    operator const std::optional<T>&() const { return get(); }
    explicit operator bool() const { return held_ != nullptr; }
    bool has_value() const { return held_ != nullptr; }
    const T& operator*() const { return **held_; }
    const T* operator->() const { return &**held_; }

private:
    std::shared_ptr<const std::optional<T>> held_;
};

} // namespace restkit
