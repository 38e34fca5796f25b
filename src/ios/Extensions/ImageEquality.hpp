#pragma once
// The catalogue's image record compares by id and url alone (two absent values are equal).
// Declared in the record's own namespace so that == finds it.
#include "restkit/src/tovix/Image/Image.hpp"

namespace restkit {

inline bool operator==(const Image& a, const Image& b) {
    return a.id == b.id && a.url == b.url;
}

} // namespace restkit
