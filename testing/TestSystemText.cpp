/*
 * TestSystemText hands code-page conversion to a platform CodePage object chosen at build time,
 * which outside Windows is the iconv-backed class below, and does name comparison itself. Each
 * name becomes two weight sequences. Primary comes from each lowercased letter's plain form, with
 * Polish marked letters slotted just after their base. Secondary is the lowercased letters
 * themselves. SameName needs both sequences equal; NameBefore orders by Primary, then Secondary,
 * then raw bytes.
 */
#include "testing/TestSystemText.h"

#include <stdexcept>
#include <vector>

#include "host/PathText.h"

#ifdef _WIN32
#include "host/win32/Win32SystemText.h"
#else
#include <iconv.h>
#endif

namespace hf::testing {

namespace {

#ifndef _WIN32
// The code page through iconv. A byte it cannot take is its own character, as the system
// maps the bytes a code page leaves free.
class IconvCodePage final : public hf::CodePage {
public:
    // The iconv name is "CP" plus the number, e.g. 1250 gives "CP1250". If either direction fails
    // to open, the constructor throws.
    explicit IconvCodePage(unsigned number) : number_(number) {
        const std::string name = "CP" + std::to_string(number);
        decoder_ = iconv_open("UTF-8", name.c_str());
        encoder_ = iconv_open(name.c_str(), "UTF-8");
        if (decoder_ == Failed() || encoder_ == Failed()) throw std::runtime_error("no iconv for " + name);
    }
    ~IconvCodePage() override {
        iconv_close(decoder_);
        iconv_close(encoder_);
    }

    unsigned Number() const override { return number_; }

    // A byte that converts alone is taken as one character, and only otherwise is it paired with
    // the next. A lead byte of a double-byte page fails alone because iconv leaves it unconsumed,
    // so the pair is then tried.
    std::string Decode(std::string_view bytes) const override {
        std::string out;
        std::size_t at = 0;
        while (at < bytes.size()) {
            // Two bytes at most make one character; take the longest that converts.
            std::string one;
            std::size_t used = 0;
            for (std::size_t length = 1; length <= 2 && at + length <= bytes.size() && used == 0; ++length) {
                if (Convert(decoder_, bytes.substr(at, length), one)) used = length;
            }
            if (used == 0) {
                // The unsigned char cast keeps bytes from 0x80 up from turning negative, so byte
                // 0x81 becomes U+0081.
                hf::AppendUtf8(out, static_cast<unsigned char>(bytes[at]));
                ++at;
            } else {
                out += one;
                at += used;
            }
        }
        return out;
    }

    // The character is encoded and decoded back, and only an exact round trip counts, so any
    // substitute mapping to a different character yields nullopt.
    std::optional<std::string> EncodeChar(char32_t c) const override {
        std::string utf8;
        hf::AppendUtf8(utf8, c);
        std::string bytes;
        if (!Convert(encoder_, utf8, bytes)) return std::nullopt;
        // Exactly: a character that would come back as another is not in the code page.
        std::string back;
        if (!Convert(decoder_, bytes, back) || back != utf8) return std::nullopt;
        return bytes;
    }

private:
    // iconv_open reports failure as (iconv_t)-1.
    static iconv_t Failed() { return reinterpret_cast<iconv_t>(-1); }

    static bool Convert(iconv_t converter, std::string_view from, std::string& to) {
        // Resetting the shift state first keeps each call independent of the last one through the
        // same converter.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // iconv takes non-const input pointers, so the view is copied.
        std::string input(from);
        char* in = input.data();
        std::size_t inLeft = input.size();
        char buffer[16];
        char* out = buffer;
        // Callers pass one or two bytes or one character's UTF-8, which fits 16 bytes. Larger
        // output would fail the conversion.
        std::size_t outLeft = sizeof buffer;
        // Input that iconv leaves partly unconsumed, such as a lone lead byte, counts as failure.
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
            return false;
        }
        to.assign(buffer, static_cast<std::size_t>(out - buffer));
        return true;
    }

    unsigned number_;
    // decoder_ converts code page to UTF-8 and encoder_ converts UTF-8 to code page. Both stay
    // open for the object's life.
    iconv_t decoder_;
    iconv_t encoder_;
};
#endif

// Lower case of the scripts the test systems write; every other character stays.
char32_t Lower(char32_t c) {
    // Latin-1 capitals except × move up by 0x20, e.g. É 0xC9 becomes é 0xE9.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    // Here capitals are even and small letters odd, e.g. Ą 0x104 becomes ą 0x105.
    if (c >= 0x100 && c <= 0x137) return c | 1;
    // In these ranges capitals are odd, e.g. Ł 0x141 becomes ł 0x142 and Ż 0x17B becomes ż 0x17C.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c >= 0x391 && c <= 0x3AB) return c + 0x20;
    // Ё 0x401 becomes ё 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // full-width Latin
    return c;
}

// The Polish letters with marks, each after its base letter in the alphabet.
constexpr char32_t PolishLetters[] = {0x105, 0x107, 0x119, 0x142, 0x144, 0xF3, 0x15B, 0x17A, 0x17C};

}  // namespace

const char* LanguageOf(unsigned codePage) {
    switch (codePage) {
        case 1250: return "Polish";
        case 1251: return "Russian";
        case 1252: return "English";
        case 1253: return "Greek";
        case 932: return "Japanese";
        case 936: return "Chinese";
        // Any other code page is "unknown".
        default: return "unknown";
    }
}

struct TestSystemText::Weights {
    // Primary holds base times 4 plus a tailoring of 0 to 2. It can run longer than Secondary when
    // a plain form has several letters.
    std::vector<std::uint64_t> Primary;    // the letter
    std::vector<std::uint64_t> Secondary;  // its marks
};

TestSystemText::TestSystemText(unsigned codePage) : codePage_(codePage) {
#ifdef _WIN32
    conversions_ = std::make_unique<hf::Win32SystemText>(codePage);
#else
    conversions_ = std::make_unique<IconvCodePage>(codePage);
#endif
}

TestSystemText::~TestSystemText() = default;

std::string TestSystemText::Decode(std::string_view bytes) const { return conversions_->Decode(bytes); }

std::optional<std::string> TestSystemText::EncodeChar(char32_t c) const { return conversions_->EncodeChar(c); }

TestSystemText::Weights TestSystemText::WeightsOf(std::string_view name) const {
    Weights weights;
    for (std::size_t at = 0; at < name.size();) {
        const char32_t letter = Lower(hf::NextUtf8(name, at));
        // Only the primary weight uses the plain sigma, so ς and σ sort together but SameName
        // still tells them apart by Secondary.
        char32_t base = letter == 0x3C2 ? 0x3C3 : letter;  // final sigma is a sigma
        std::uint64_t tailoring = 0;
        // Tailoring applies only on code page 1250. ż gets 2 so it follows ź, which gets 1.
        if (codePage_ == 1250) {
            for (std::size_t i = 0; i < std::size(PolishLetters); ++i) {
                if (PolishLetters[i] == letter) tailoring = 1 + (letter == 0x17C ? 1 : 0);
            }
        }
        const std::string_view plain = hf::PlainForm(letter);
        std::size_t from = 0;
        // An empty plain form leaves base as the letter itself.
        if (!plain.empty()) base = hf::NextUtf8(plain, from);
        // Times 4 leaves room between base letters. If ą's plain form is "a", it weighs 0x61*4+1 =
        // 389, between a's 388 and b's 392.
        weights.Primary.push_back(std::uint64_t{base} * 4 + tailoring);
        weights.Secondary.push_back(letter);
        // A ligature's further letters ("ß" as "ss") weigh as letters of their own.
        while (from < plain.size()) weights.Primary.push_back(std::uint64_t{hf::NextUtf8(plain, from)} * 4);
    }
    return weights;
}

// Secondary holds lowercased letters, so "É" matches "é" but not "e".
bool TestSystemText::SameName(std::string_view a, std::string_view b) const {
    const Weights x = WeightsOf(a);
    const Weights y = WeightsOf(b);
    return x.Primary == y.Primary && x.Secondary == y.Secondary;
}

bool TestSystemText::NameBefore(std::string_view a, std::string_view b) const {
    const Weights x = WeightsOf(a);
    const Weights y = WeightsOf(b);
    // Vectors compare lexicographically, and a prefix sorts first.
    if (x.Primary != y.Primary) return x.Primary < y.Primary;
    if (x.Secondary != y.Secondary) return x.Secondary < y.Secondary;
    // The byte comparison breaks ties between names differing only in case, e.g. "Abc" comes
    // before "abc" since 'A' is 0x41.
    return a < b;
}

}  // namespace hf::testing
