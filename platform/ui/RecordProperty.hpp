/*
 * Generates the getter, the setter and the stored field of one property from a single macro line
 * in a class body. The class must provide kindName(), which the setter calls before it stores
 * anything.
 */
#pragma once
// A stored property with a getter and a main-thread-checked setter, for the many plain
// record values of the toolkit. `kindName()` of the enclosing object names it in the check.
#include <utility>

#include "platform/ui/MainThread.hpp"

// The optional last argument is the default value; without it __VA_OPT__ drops the equals sign, so
// a plain bool or number would start uninitialised. Type must not contain a bare comma, which
// would split it into two arguments. The expansion ends in public:, so private members that follow
// need their own private: label.
#define VELK_UI_PROPERTY(Type, name, Setter, ...)                                                            \
public:                                                                                                      \
    const Type& name() const {                                                                               \
        return name##_;                                                                                      \
    }                                                                                                        \
    void Setter(Type value) {                                                                                \
        ::platform::ui::requireMainThread(kindName(), #Setter);                                              \
        name##_ = std::move(value);                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type name##_ __VA_OPT__(= __VA_ARGS__);                                                                  \
                                                                                                             \
public:
