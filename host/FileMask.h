// File-name masks, as the program's folder list matches them.
#pragma once

#include <string_view>

namespace hf {

// "*" and "?" wildcards in a mask of plain ASCII (the program's is "*.dat"), a to z compared
// without regard to case; the name is UTF-8, "?" takes one character of it.
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace hf
