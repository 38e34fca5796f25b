#pragma once
// The reactive-streams library: include this one header.
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Completion.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/reactive/Subjects.hpp"
