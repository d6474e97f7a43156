// A system of another language for the native tests: its ANSI code page (the conversions of
// the C library's iconv, or of Windows in the Windows build of the tests) and name rules of
// our own that follow the platform's collation for that language closely enough for the
// names the tests use: case and marks fold as the platform folds them, Polish letters with
// marks are letters of their own after their base letter, Russian ё goes with е and Greek
// letters with a tonos go with their plain letter.
#pragma once

#include <memory>

#include "host/SystemText.h"

namespace hf::testing {

// The code pages a test can play, each with the language it serves.
inline constexpr unsigned TestCodePages[] = {1250, 1251, 1252, 1253, 932, 936};
const char* LanguageOf(unsigned codePage);  // "Polish", "Russian", ...

class TestSystemText final : public hf::SystemText {
public:
    explicit TestSystemText(unsigned codePage = 1252);
    ~TestSystemText() override;

    unsigned Number() const override { return codePage_; }
    std::string Decode(std::string_view bytes) const override;
    std::optional<std::string> EncodeChar(char32_t c) const override;
    bool SameName(std::string_view a, std::string_view b) const override;
    bool NameBefore(std::string_view a, std::string_view b) const override;

private:
    struct Weights;
    Weights WeightsOf(std::string_view name) const;

    unsigned codePage_;
    std::unique_ptr<hf::CodePage> conversions_;
};

}  // namespace hf::testing
