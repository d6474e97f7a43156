// The system's code page and its comparison of names, through the system's own functions.
// The program takes the ANSI code page and the user's locale; a test may name others.
#pragma once

#include <windows.h>

#include "host/SystemText.h"

namespace hf {

class Win32SystemText final : public SystemText {
public:
    explicit Win32SystemText(UINT codePage = CP_ACP, LCID locale = LOCALE_USER_DEFAULT);

    unsigned Number() const override { return codePage_; }
    std::string Decode(std::string_view bytes) const override;
    std::optional<std::string> EncodeChar(char32_t c) const override;
    bool SameName(std::string_view a, std::string_view b) const override;
    bool NameBefore(std::string_view a, std::string_view b) const override;

private:
    int Compare(std::string_view a, std::string_view b) const;

    UINT codePage_;
    LCID locale_;
};

}  // namespace hf
