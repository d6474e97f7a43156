/*
 * Matches a UTF-8 file name against a mask of "*" and "?" in one pass, keeping only the latest "*"
 * as the point to fall back to.
 */
#include "host/FileMask.h"

#include "host/AsciiCase.h"
#include "host/PathText.h"

namespace hf {

bool MatchesMask(std::string_view name, std::string_view mask) {
    // Iterative wildcard match with one back-tracking point per "*".
    std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '?') {
            NextUtf8(name, n);
            ++m;
        } else if (m < mask.size() && mask[m] != '*' && AsciiLower(mask[m]) == AsciiLower(name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            NextUtf8(name, starName);
            n = starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace hf
