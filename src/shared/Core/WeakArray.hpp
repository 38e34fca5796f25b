#pragma once
// An ordered list of non-owning references. Copies of a WeakArray share their boxes, so both
// see an object's destruction, but an element added to one is not in the other. Released
// objects read as none until compact() drops them; nothing compacts on its own. No lock: the
// owner keeps a list on one thread.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/Fatal.hpp"

namespace tovix {

template <typename T> class WeakBox {
public:
    explicit WeakBox(const std::shared_ptr<T>& object) : unbox_(object) {}
    // The object while it exists (held for the caller), else null.
    std::shared_ptr<T> unbox() const { return unbox_.lock(); }
    void setUnbox(const std::shared_ptr<T>& object) { unbox_ = object; }

private:
    std::weak_ptr<T> unbox_;
};

template <typename T> class WeakArray {
public:
    using Box = std::shared_ptr<WeakBox<T>>;

    // Reads each box's object at the moment of reading.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::shared_ptr<T>;

        const_iterator() = default;
        std::shared_ptr<T> operator*() const { return (*it_)->unbox(); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            auto copy = *this;
            ++it_;
            return copy;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        friend class WeakArray;
        explicit const_iterator(typename std::vector<Box>::const_iterator it) : it_(it) {}
        typename std::vector<Box>::const_iterator it_;
    };

    WeakArray() = default;
    explicit WeakArray(const std::vector<std::shared_ptr<T>>& objects) {
        items_.reserve(objects.size());
        for (const auto& object : objects)
            add(object);
    }

    void add(const std::shared_ptr<T>& item) { items_.push_back(std::make_shared<WeakBox<T>>(item)); }

    // Drops every box whose object is gone at the moment of the check; the rest keep their order.
    void compact() {
        std::vector<Box> living;
        living.reserve(items_.size());
        for (const auto& box : items_)
            if (box->unbox())
                living.push_back(box);
        items_ = std::move(living);
    }

    std::size_t startIndex() const { return 0; }
    // The number of boxes, released objects included.
    std::size_t endIndex() const { return items_.size(); }
    std::size_t index(std::size_t after) const { return after + 1; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The box's object at that position, or null once it is gone. The position must be below
    // endIndex().
    std::shared_ptr<T> operator[](std::size_t position) const { return box(position)->unbox(); }
    // The box at a position (shared with every copy of the list).
    const Box& box(std::size_t position) const {
        if (position >= items_.size())
            platform::fatal("WeakArray: index out of range");
        return items_[position];
    }

    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    std::vector<Box> items_;
};

} // namespace tovix
