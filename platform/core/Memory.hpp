#pragma once
// The allocator's hold on freed memory (glibc). What a program frees stays with the allocator for
// its next allocations: every free page inside a heap, and the top of each heap up to a threshold
// that glibc raises to twice the largest block it ever handed back to the system (a big answer's
// buffer), so that after one big answer several megabytes stay resident for good.
namespace platform {

// The process's allocator policy, set once at the start before the threads (later calls do
// nothing; limits set in the environment stay; the local services set it when they are made): two arenas (one viewer's process holds the local
// services' workers beside the app's threads, and memory given back stays with the arena that had
// it), and the mapping and trim thresholds fixed at glibc's defaults (128 KiB), so that a freed big
// block does not raise them: larger blocks get mappings of their own, larger heap tops go back.
void configureAllocator();

// Hands every whole free page of every heap back to the system (malloc_trim): for the moment much
// was freed at once (a screen that held a big answer closed). It walks the free lists: not per
// allocation.
void returnFreedMemory();

} // namespace platform
