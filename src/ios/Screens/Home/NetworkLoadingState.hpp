#pragma once
// The guard that keeps a coordinator's batches of loads from overlapping.
#include <cstddef>

namespace tovix {

enum class NetworkLoadingState { notLoading, loading };

inline std::size_t hashValue(NetworkLoadingState state) {
    return static_cast<std::size_t>(state);
}

} // namespace tovix
