// The numbers in the text of a solution, which must still solve its equation when it is copied.
#pragma once

#include <cstdint>
#include <string>

#include "platform/real6.h"

namespace orvalto::deq {

// Many digits are for solutions whose terms nearly cancel; all of them for constants that cancel
// so nearly as well.
enum class Digits : std::uint8_t { Usual, Many, All };

// The text of format_number where that is close enough. Where it is not (0.3339 as 1/3, 0.000025
// as 0.00003, 1E-13 as 0), a plain number.
std::string solution_number(Extended value, Digits digits = Digits::Usual);

}  // namespace orvalto::deq
