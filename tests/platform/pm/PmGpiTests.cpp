// Text boxes in the window's font: injected metrics and the real fonts; bitmaps.
#include "PmTestSupport.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// Measures text through GpiQueryTextBox and loads bitmaps, using a static control in a frame that
// is made anew for each test. SetFont changes a window's font through its presentation parameter,
// and TextBox then takes a presentation space for the window, measures one string and releases the
// space. One test puts fixed metrics in place of the font to check how the points follow from
// them. Another uses the real fonts, whose exact sizes are not known, and so mostly compares one
// measurement with another.
class GpiTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        frame = CreateFrame(0, 0, 100, 30);
        text = WinCreateWindow(frame, WC_STATIC, nullptr, SS_TEXT | DT_CENTER | DT_VCENTER, 0, 0, 0,
                               0, frame, HWND_TOP, 2, nullptr, nullptr);
    }

    static std::array<POINTL, TXTBOX_COUNT> TextBox(HWND hwnd, const std::string& string) {
        std::array<POINTL, TXTBOX_COUNT> points{};
        const HPS ps = WinGetPS(hwnd);
        EXPECT_NE(ps, 0u);
        EXPECT_TRUE(GpiQueryTextBox(ps, static_cast<LONG>(string.size()), string.c_str(),
                                    TXTBOX_COUNT, points.data()));
        WinReleasePS(ps);
        return points;
    }

    static void SetFont(HWND hwnd, const std::string& font) {
        // The size includes the terminating null. If the call fails, ASSERT_TRUE leaves this
        // function only, and the test that called it goes on.
        ASSERT_TRUE(WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                                    font.c_str()));
    }

    HWND frame = 0;
    HWND text = 0;
};

TEST_F(GpiTest, TheBoxComesFromTheMetricsOfTheWindowsCurrentFont) {
    std::string measuredFont;
    std::string measuredText;
    // Each measurement overwrites both strings, so they tell about the latest call only.
    PmSeamOverride fake(PmSeam{.textBox = [&](std::string_view t, std::string_view font) {
        measuredText = t;
        measuredFont = font;
        return std::optional<TextBoxMetrics>(
            TextBoxMetrics{.width = 150, .ascent = 13, .descent = 4});
    }});
    SetFont(frame, "12.Courier");
    const auto points = TextBox(text, "Mittwoch, 24. Dezember");
    EXPECT_EQ(measuredFont, "12.Courier"); // inherited from the frame
    EXPECT_EQ(measuredText, "Mittwoch, 24. Dezember");
    struct Expected {
        LONG index;
        LONG x;
        LONG y;
    };
    // y counts upwards from the baseline: ascent 13 gives the top at 13, descent 4 the bottom at
    // -4. The last point, (150, 0), is on the baseline where a following string would start.
    for (const Expected& e :
         {Expected{TXTBOX_TOPLEFT, 0, 13}, Expected{TXTBOX_BOTTOMLEFT, 0, -4},
          Expected{TXTBOX_TOPRIGHT, 150, 13}, Expected{TXTBOX_BOTTOMRIGHT, 150, -4},
          Expected{TXTBOX_CONCAT, 150, 0}}) {
        EXPECT_EQ(points[static_cast<std::size_t>(e.index)].x, e.x) << e.index;
        EXPECT_EQ(points[static_cast<std::size_t>(e.index)].y, e.y) << e.index;
    }
    // Only the given number of bytes is measured.
    const HPS ps = WinGetPS(text);
    std::array<POINTL, TXTBOX_COUNT> few{};
    // The first 8 bytes are "Mittwoch", and room for 2 points takes the two left corners. The
    // third point keeps the 0 from its initialisation.
    EXPECT_TRUE(GpiQueryTextBox(ps, 8, "Mittwoch, 24.", 2, few.data()));
    EXPECT_EQ(measuredText, "Mittwoch");
    EXPECT_EQ(few[1].y, -4);
    EXPECT_EQ(few[2].x, 0); // not filled
    WinReleasePS(ps);
    // The space has been released, so its handle must be refused.
    EXPECT_FALSE(GpiQueryTextBox(ps, 1, "x", 1, few.data()));
}

TEST_F(GpiTest, RealFontsMeasureWiderTextWiderAndLargerSizesTaller) {
    SetFont(text, "10.Helv");
    const auto one = TextBox(text, "W");
    const auto two = TextBox(text, "WW");
    const auto empty = TextBox(text, "");
    EXPECT_GT(one[TXTBOX_BOTTOMRIGHT].x, 0);
    // Allows a difference of 1 for rounding.
    EXPECT_NEAR(two[TXTBOX_BOTTOMRIGHT].x, 2 * one[TXTBOX_BOTTOMRIGHT].x, 1);
    EXPECT_EQ(empty[TXTBOX_BOTTOMRIGHT].x, 0);
    EXPECT_GT(one[TXTBOX_TOPLEFT].y, 0);
    EXPECT_LT(one[TXTBOX_BOTTOMLEFT].y, 0);
    // Characters, not bytes, make the width: "ä" is two bytes but one letter.
    const auto umlaut = TextBox(text, "ää");
    const auto plain = TextBox(text, "aa");
    // Measured byte by byte, the four bytes of the umlauts would come out about as wide as four
    // letters, twice the width of "aa".
    EXPECT_LT(umlaut[TXTBOX_BOTTOMRIGHT].x, 2 * plain[TXTBOX_BOTTOMRIGHT].x);

    SetFont(text, "20.Helv");
    const auto large = TextBox(text, "W");
    // one still holds the box measured at 10 points, before the font was changed.
    EXPECT_GT(large[TXTBOX_TOPLEFT].y, one[TXTBOX_TOPLEFT].y);
    EXPECT_GT(large[TXTBOX_BOTTOMRIGHT].x, one[TXTBOX_BOTTOMRIGHT].x);
}

TEST_F(GpiTest, BitmapsLoadFromTheResources) {
    const HPS ps = WinGetPS(text);
    const HBITMAP bitmap = GpiLoadBitmap(ps, 0, testBitmapId, 0, 0);
    EXPECT_NE(bitmap, 0u);
    EXPECT_EQ(GpiLoadBitmap(ps, 0, 4711, 0, 0), 0u);
    const HWND picture = WinCreateWindow(frame, WC_STATIC, nullptr, SS_BITMAP | WS_VISIBLE, 0, 0,
                                         32, 32, frame, HWND_TOP, 611, nullptr, nullptr);
    EXPECT_EQ(WinSendMsg(picture, SM_SETHANDLE, bitmap, 0), TRUE);
    EXPECT_EQ(WinSendMsg(picture, SM_QUERYHANDLE, 0, 0), bitmap);
    EXPECT_TRUE(GpiDeleteBitmap(bitmap));
    // The first call used up the handle, so a second one must fail.
    EXPECT_FALSE(GpiDeleteBitmap(bitmap));
    WinReleasePS(ps);
}

} // namespace
