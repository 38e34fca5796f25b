#pragma once
// One vertical strip of a band of the adaptive card layout: its contents stacked top to
// bottom, and the number of grid columns it spans. Plain value: any thread.
#include <cstdint>
#include <vector>

namespace plume {

template <typename Content> struct Tile {
    std::vector<Content> contents;
    std::int64_t xLength = 0;

    Tile(std::vector<Content> contents_, std::int64_t l) : contents(std::move(contents_)), xLength(l) {}
    bool operator==(const Tile&) const = default;
};

// Tile(c1, c2, ..., l: n): makeTile(n, c1, c2, ...).
template <typename Content, typename... More>
Tile<Content> makeTile(std::int64_t l, Content first, More... more) {
    return Tile<Content>({std::move(first), Content(std::move(more))...}, l);
}

} // namespace plume
