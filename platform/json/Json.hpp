#pragma once
// The JSON decoder, the encoder and the dynamic-value conversions in one include.
#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"
#include "platform/json/JsonError.hpp"
