// Presentation parameters: stored as given, inherited by children, and every change told with
// WM_PRESPARAMCHANGED to the window and to the children that inherit it.
#include "PmTestSupport.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// Two children of one frame show both sides of inheritance: the first sets no font and so takes
// the frame's, while the second gets "8.Courier" in SetUp, which hides whatever font the frame
// has.
class PresParamTest : public PmTest {
protected:
    void SetUp() override {
        PmTest::SetUp();
        frame = CreateFrame(0, 0, 100, 30);
        inheriting = CreateChild(frame, 0, 0, 50, 30, 2);
        owning = CreateChild(frame, 50, 0, 50, 30, 3);
        SetFont(owning, "8.Courier");
    }

    static BOOL SetFont(HWND hwnd, const std::string& font) {
        // The length counts the terminating zero: "10.Helv" has 7 characters, so 8 bytes are
        // passed, the same count that a query with a large enough buffer returns.
        return WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                               font.c_str());
    }

    static std::string QueryFont(HWND hwnd, ULONG flags) {
        std::array<char, 260> buffer{};
        const ULONG got =
            WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, static_cast<ULONG>(buffer.size()),
                              buffer.data(), flags);
        return got == 0 ? std::string("<none>") : std::string(buffer.data());
    }

    HWND frame = 0;
    HWND inheriting = 0;
    HWND owning = 0;
};

TEST_F(PresParamTest, FontStringsComeBackUnchangedAndChildrenInherit) {
    const std::array fonts{"10.Helv", "12.Tms Rmn.Bold", "9.Courier.Bold.Italic", "14.DejaVu Sans"};
    for (const char* font : fonts) {
        ASSERT_TRUE(SetFont(frame, font)) << font;
        EXPECT_EQ(QueryFont(frame, QPF_NOINHERIT), font);
        EXPECT_EQ(QueryFont(inheriting, 0), font);
        // The font found with flags 0 is not found with QPF_NOINHERIT, so it is the frame's value
        // looked up through the parent, not a copy kept by the child.
        EXPECT_EQ(QueryFont(inheriting, QPF_NOINHERIT), "<none>");
        EXPECT_EQ(QueryFont(owning, 0), "8.Courier");
    }
}

TEST_F(PresParamTest, AFontThatCannotBeReadIsRefusedAndChangesNothing) {
    ASSERT_TRUE(SetFont(frame, "10.Helv"));
    // Created after the valid font is set, so that the notice of that change is not recorded and
    // the list must stay empty.
    MessageSpy spy;
    // In turn: no point size, a size of zero, a size that is no number, no face name, and nothing
    // at all.
    for (const char* bad : {"Helv", "0.Helv", "x.Helv", "10.", ""}) {
        EXPECT_FALSE(SetFont(frame, bad)) << bad;
    }
    EXPECT_TRUE(spy.Messages().empty());
    EXPECT_EQ(QueryFont(frame, QPF_NOINHERIT), "10.Helv");
}

TEST_F(PresParamTest, AChangeIsToldToTheWindowAndToTheChildrenThatInheritIt) {
    // A spy made without a window records messages to the children as well as to the frame.
    MessageSpy spy;
    ASSERT_TRUE(SetFont(frame, "11.Helv"));
    std::vector<std::pair<HWND, ULONG>> told;
    for (const SpiedMessage& message : spy.Messages()) {
        ASSERT_EQ(message.msg, WM_PRESPARAMCHANGED);
        EXPECT_EQ(message.delivery, MessageDelivery::Sent);
        told.emplace_back(message.hwnd, LONGFROMMP(message.mp1));
    }
    // The frame is told first, then the child that inherits. The other child is missing from the
    // list because its own font keeps its effective value unchanged.
    EXPECT_EQ(told, (std::vector<std::pair<HWND, ULONG>>{{frame, PP_FONTNAMESIZE},
                                                         {inheriting, PP_FONTNAMESIZE}}));
}

struct ColorCase {
    ULONG set;
    ULONG query;
    ULONG flags;
    ULONG expectedBytes;
};

TEST_F(PresParamTest, ColoursAreBlueGreenRedAndIndexValuesReplaceRgbOnes) {
    const std::array<BYTE, 3> blueGreenRed{0x10, 0x20, 0x30};
    ASSERT_TRUE(WinSetPresParam(inheriting, PP_FOREGROUNDCOLOR, 3, blueGreenRed.data()));
    std::array<BYTE, 3> got{};
    ULONG found = 0;
    EXPECT_EQ(
        WinQueryPresParam(inheriting, PP_FOREGROUNDCOLOR, 0, &found, 3, got.data(), QPF_NOINHERIT),
        3u);
    EXPECT_EQ(found, PP_FOREGROUNDCOLOR);
    EXPECT_EQ(got, blueGreenRed);

    // An index colour replaces the RGB one of the same colour: nothing RGB is left to save.
    const LONG index = CLR_RED;
    // Started only now, so that front() is the notice for the index colour and not the one for the
    // RGB colour set above.
    MessageSpy spy(inheriting);
    ASSERT_TRUE(WinSetPresParam(inheriting, PP_FOREGROUNDCOLORINDEX, sizeof index, &index));
    EXPECT_EQ(spy.Messages().front().mp1, PP_FOREGROUNDCOLORINDEX);
    EXPECT_EQ(
        WinQueryPresParam(inheriting, PP_FOREGROUNDCOLOR, 0, nullptr, 3, got.data(), QPF_NOINHERIT),
        0u);
    // Asked for both, the index one is found and can be turned into RGB.
    EXPECT_EQ(WinQueryPresParam(inheriting, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, &found, 3,
                                got.data(), QPF_NOINHERIT | QPF_ID2COLORINDEX),
              3u);
    // With two ids asked for, this output tells which of them supplied the value. The bytes alone
    // would not show it, as the index has been turned into RGB.
    EXPECT_EQ(found, PP_FOREGROUNDCOLORINDEX);
    // Red is the last of the three bytes, hence 0, 0, 255 for CLR_RED.
    EXPECT_EQ(got, (std::array<BYTE, 3>{0, 0, 255}));

    // Without QPF_NOINHERIT a child finds its parent's colour.
    ASSERT_TRUE(WinSetPresParam(frame, PP_BACKGROUNDCOLOR, 3, blueGreenRed.data()));
    // Inheritance goes by single parameter: this child has its own font but no background colour,
    // so the frame's colour is found.
    EXPECT_EQ(WinQueryPresParam(owning, PP_BACKGROUNDCOLOR, 0, nullptr, 3, got.data(), 0), 3u);
    EXPECT_EQ(
        WinQueryPresParam(owning, PP_BACKGROUNDCOLOR, 0, nullptr, 3, got.data(), QPF_NOINHERIT),
        0u);
    // An RGB colour takes three bytes, so a length of 2 is refused.
    EXPECT_FALSE(WinSetPresParam(owning, PP_BACKGROUNDCOLOR, 2, blueGreenRed.data()));
}

TEST_F(PresParamTest, AShortBufferGetsAZeroTerminatedPrefix) {
    ASSERT_TRUE(SetFont(frame, "10.Helv"));
    std::array<char, 4> small{};
    // The count is what was copied, with the zero: "10." and its terminator fill the 4 bytes. With
    // room for everything the answer is 8.
    EXPECT_EQ(WinQueryPresParam(frame, PP_FONTNAMESIZE, 0, nullptr, 4, small.data(), 0), 4u);
    EXPECT_STREQ(small.data(), "10.");
    std::array<char, 260> full{};
    EXPECT_EQ(WinQueryPresParam(frame, PP_FONTNAMESIZE, 0, nullptr, 260, full.data(), 0), 8u);
}

TEST_F(PresParamTest, RemovingTellsTheChangeAndTheParentsValueShowsAgain) {
    ASSERT_TRUE(SetFont(frame, "10.Helv"));
    MessageSpy spy(owning);
    EXPECT_TRUE(WinRemovePresParam(owning, PP_FONTNAMESIZE));
    EXPECT_EQ(spy.MessageIds(), std::vector<ULONG>{WM_PRESPARAMCHANGED});
    EXPECT_EQ(QueryFont(owning, 0), "10.Helv");
    // The first removal left the child with no font of its own. The inherited one does not count,
    // so there is nothing to remove.
    EXPECT_FALSE(WinRemovePresParam(owning, PP_FONTNAMESIZE));
}

} // namespace
