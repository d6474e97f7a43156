// The portable geometry of the windows: scaling a 96-DPI design, putting a window whole on
// the screen, fitting a caption into a small button and a text into a label's lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/CaptionFit.h"
#include "ui/DpiScale.h"
#include "ui/LabelFit.h"
#include "ui/ScreenFit.h"

namespace hf {
namespace {

TEST(DpiScale, AtTheDesignDpiNothingChanges) {
    const DpiScale same;
    for (int value : {-480, -22, -1, 0, 1, 11, 23, 311, 406, 498}) {
        EXPECT_EQ(same(value), value);
        EXPECT_EQ(same.Span(value, 23), 23);
        EXPECT_EQ(same.ToDesign(value), value);
    }
}

TEST(DpiScale, LargeFontsScaleByAQuarterRoundedAsMulDiv) {
    const DpiScale large(120);
    // The main window's client area, the toolbar's width, a button, the font's 8 points
    // (11 pixels at 96 DPI); halves go away from zero.
    EXPECT_EQ(large(498), 623);
    EXPECT_EQ(large(406), 508);
    EXPECT_EQ(large(30), 38);
    EXPECT_EQ(large(23), 29);
    EXPECT_EQ(large(11), 14);
    EXPECT_EQ(large(-2), -3);
    EXPECT_EQ(large(-1), -1);
    // Edges scale, not lengths: neighbours that touch in the design still touch.
    EXPECT_EQ(large(4) + large.Span(4, 23), large(27));
    EXPECT_EQ(large.Span(5, 10) + large.Span(15, 10), large.Span(5, 20));
    // A text measured on the screen needs a design length that shows all of it.
    for (int left : {0, 3, 7, 100}) {
        for (int measured : {1, 37, 64, 107, 129}) {
            EXPECT_GE(large.Span(left, large.ToDesign(measured)), measured) << left << " " << measured;
        }
    }
}

TEST(ScreenFit, MovesTheLeastDistanceOntoTheArea) {
    const ScreenBox screen{0, 0, 800, 600};
    struct Case {
        ScreenBox window;
        ScreenBox shown;
    };
    const std::vector<Case> cases = {
        {{300, 200, 810, 640}, {290, 160, 800, 600}},    // first start: right and bottom off
        {{150, -22, 660, 418}, {150, 0, 660, 440}},      // title bar above the top
        {{-480, 200, 30, 640}, {0, 160, 510, 600}},      // almost all of it left of the screen
        {{700, 500, 738, 811}, {700, 289, 738, 600}},    // a toolbar below the bottom
        {{10, 10, 520, 450}, {10, 10, 520, 450}},        // whole already: stays
        {{-50, -50, 900, 700}, {0, 0, 950, 750}},        // larger than the screen: top-left on it
        {{5000, -700, 5038, -389}, {762, 0, 800, 311}},  // far off: the nearest corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitOnArea(c.window, screen), c.shown) << c.window.left << "," << c.window.top;
    }
    // A work area that does not start at the corner (a taskbar at the top or left).
    EXPECT_EQ(FitOnArea({0, 0, 100, 100}, {30, 28, 1024, 768}), (ScreenBox{30, 28, 130, 128}));
}

// Fonts of a test: font 0 draws every letter 6 pixels wide, font 1 four, font 2 three.
int Width(std::size_t font, std::string_view text) {
    static constexpr int letter[] = {6, 4, 3};
    return static_cast<int>(text.size()) * letter[font];
}

TEST(CaptionFit, WrapsOnlyAtBlanks) {
    EXPECT_EQ(WrapAtBlanks("Rst ", 19, 0, Width), (std::vector<std::string>{"Rst"}));
    EXPECT_EQ(WrapAtBlanks("Fuel Rate Toggle", 60, 0, Width), (std::vector<std::string>{"Fuel Rate", "Toggle"}));
    EXPECT_EQ(WrapAtBlanks("  a  b ", 100, 0, Width), (std::vector<std::string>{"a b"}));
    // A word wider than the box keeps its letters together on a line of its own.
    EXPECT_EQ(WrapAtBlanks("Réinit. ", 19, 0, Width), (std::vector<std::string>{"Réinit."}));
    EXPECT_TRUE(WrapAtBlanks("   ", 19, 0, Width).empty());
}

TEST(CaptionFit, TakesTheLargestFontInWhichTheCaptionFits) {
    const std::vector<int> lines{13, 8, 6};  // line heights of fonts 0, 1, 2
    struct Case {
        const char* caption;
        int width;
        int height;
        std::size_t font;
    };
    const std::vector<Case> cases = {
        {"Rst ", 19, 19, 0},      // fits the design font on one line
        {"Stat ", 19, 19, 1},     // 24 pixels in the design font: the next font
        {"Réinit. ", 25, 19, 2},  // one word of 8 bytes: only the smallest holds it on a line
        {"F1 F2", 19, 19, 1},     // two lines of the design font would be 26 high; font 1 fits both
        {"A B", 12, 30, 0},       // two lines of the design font fit: it stays
        {"Toolong ", 10, 19, 2},  // fits no font: the smallest
        {"", 19, 19, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseCaptionFont(c.caption, c.width, c.height, lines, Width), c.font) << c.caption;
    }
}

// A word no readable font holds is broken with a hyphen in the largest readable font that
// then fits; only then come the smaller fonts.
TEST(CaptionFit, BreaksAWordWithAHyphenBeforeShrinkingItUnreadable) {
    const std::vector<int> lines{13, 8, 6};
    // Fonts 0 and 1 readable: "Reinit." fits neither whole, font 1 as "Rei-" over "nit.".
    EXPECT_EQ(ChooseCaptionFont("Reinit. ", 19, 19, lines, Width, 2), 1u);
    EXPECT_EQ(CaptionLines("Reinit. ", 19, 1, Width), (std::vector<std::string>{"Rei-", "nit."}));
    // Whole words in a readable font still come first, and a caption that fits stays whole.
    EXPECT_EQ(ChooseCaptionFont("Stat ", 19, 19, lines, Width, 2), 1u);
    EXPECT_EQ(CaptionLines("F1 F2", 19, 1, Width), (std::vector<std::string>{"F1", "F2"}));
    // Two pieces of a readable font too tall for the box: a smaller font with whole words.
    EXPECT_EQ(ChooseCaptionFont("Reinit. ", 25, 15, lines, Width, 2), 2u);
    // Pieces as even as can be, and never inside a UTF-8 letter.
    EXPECT_EQ(CaptionLines("abcdefg", 20, 1, Width), (std::vector<std::string>{"abc-", "defg"}));
    EXPECT_EQ(CaptionLines("\xC3\xA9\xC3\xA9\xC3\xA9", 12, 1, Width),
              (std::vector<std::string>{"\xC3\xA9-", "\xC3\xA9-", "\xC3\xA9"}));
}

// Labels that wrap at blanks: the lines as the label breaks them.
TEST(LabelFit, WrapsAsTheLabelDoes) {
    const LineWidth width = [](std::string_view text) { return static_cast<int>(text.size()); };
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 11, {"aaa bbb ccc"}},
        {"   (aa bb) (cc)", 10, {"   (aa bb)", "(cc)"}},  // blanks at a break dropped, leading kept
        {"aa abcdefghij b", 4, {"aa", "abcd", "efgh", "ij b"}},  // a word wider than the line
        {"", 5, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.width, width), c.lines) << c.text;
    EXPECT_TRUE(FitsLines("aaa bbb ccc", 7, 2, width));
    EXPECT_FALSE(FitsLines("aaa bbb ccc", 6, 2, width));
}

TEST(LabelFit, ShortensTheFolderInItsMiddleWhereverItStands) {
    EXPECT_EQ(CutMiddle("C:\\Program Files\\Hookfast\\", 9), "C:\\...kfast\\");
    EXPECT_EQ(CutMiddle("C:\\Games\\", 9), "C:\\Games\\");  // a cut that saves nothing
    EXPECT_EQ(CutMiddle("\xC5\x81\xC3\xB3\xC5\x81\xC3\xB3\xC5\x81\xC3\xB3", 4),
              "...\xC3\xB3");  // whole letters only

    const std::string folder = "C:\\Program Files\\Microsoft Games\\FSX\\";
    const std::string status = "   (" + folder + "CableCatch.wav not found)   (" + folder + "Catapult.wav not found)";
    const auto fits = [](std::size_t room) {
        return [room](std::string_view text) { return text.size() <= room; };
    };
    // Fits as it is: untouched.
    EXPECT_EQ(ShortenFolderToFit(status, folder, fits(status.size())), status);
    // Both appearances cut alike, as little as needed; the words after them whole.
    const std::string shortened = ShortenFolderToFit(status, folder, fits(status.size() - 20));
    EXPECT_EQ(shortened.size(), status.size() - 20);
    const std::string cut = CutMiddle(folder, folder.size() - 10 - 3);
    EXPECT_EQ(shortened, "   (" + cut + "CableCatch.wav not found)   (" + cut + "Catapult.wav not found)");
    // Nothing makes it fit: the folder is cut all it can be, the rest stays.
    EXPECT_EQ(ShortenFolderToFit(status, folder, fits(10)),
              "   (...CableCatch.wav not found)   (...Catapult.wav not found)");
    // A text without the folder is left alone.
    EXPECT_EQ(ShortenFolderToFit("Sound files found", folder, fits(3)), "Sound files found");
}

}  // namespace
}  // namespace hf
