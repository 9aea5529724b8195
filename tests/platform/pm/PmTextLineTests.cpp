// The shaped line a text static keeps between paints: drawn pixel for pixel as QPainter::drawText
// draws the same text, and a new text names a part of the box outside which nothing changes.
#include "PmTextLine.h"
#include "tests/platform/pm/PmTestSupport.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The window system gives the fonts.
using PmTextLineTest = PmTest;

constexpr int centred = Qt::AlignHCenter | Qt::AlignVCenter;

// All that decides how a line looks: text, font, alignment and box. The tests draw each case both
// with PmTextLine and with QPainter and compare the images.
struct LineCase {
    const char* text;
    const char* family;
    int points;
    bool italic;
    int flags;
    QSize box;
};

QFont FontOf(const LineCase& c) {
    QFont font(QString::fromLatin1(c.family));
    font.setPointSize(c.points);
    font.setItalic(c.italic);
    return font;
}

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so without the fill two images could differ where nothing
    // was drawn.
    image.fill(Qt::white);
    return image;
}

// The reference picture: the entire text drawn afresh on white, with nothing kept from an earlier
// text.
QImage DrawnByQt(const LineCase& c, const QString& text) {
    QImage image = Blank(c.box);
    QPainter painter(&image);
    painter.setFont(FontOf(c));
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), c.box), c.flags, text);
    return image;
}

// Clears and redraws inside clip only. Pixels outside keep the earlier text, so if Set names too
// small a part, the remains show up in the comparison with the reference. Both steps are needed:
// without the white fill, old glyphs would show through the new ones.
void DrawLine(QImage& image, const PmTextLine& line, const QRect& clip) {
    QPainter painter(&image);
    painter.setClipRect(clip);
    painter.fillRect(clip, Qt::white);
    painter.setPen(Qt::black);
    line.Draw(painter);
}

// The smallest rectangle around all differing pixels, grown by one pixel at a time; it stays empty
// when the images are equal. Both images must have the same size, as the loops follow a. It serves
// only the failure messages.
QRect DifferingArea(const QImage& a, const QImage& b) {
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

// Chosen to vary what can shift pixels: spaces at the ends, letter pairs such as "AV" that may be
// kerned, "ffi" that may become a ligature, italics, several alignments, an empty text and a box
// too small for its letter. The static vector is built at the first call and shared by the tests.
const std::vector<LineCase>& Cases() {
    static const std::vector<LineCase> cases{
        {" Freitag, 25. Dezember 2026 02:15:07 ", "sans-serif", 10, false, centred, {260, 18}},
        {"02:15:07", "sans-serif", 10, false, centred, {80, 30}},
        {"Straße – Größe ffi AVATAR", "serif", 24, true, Qt::AlignLeft | Qt::AlignTop, {520, 60}},
        {"  23:59:59  ", "monospace", 72, false, Qt::AlignRight | Qt::AlignBottom, {700, 130}},
        {"", "sans-serif", 10, false, centred, {40, 20}},
        {"x", "sans-serif", 10, false, Qt::AlignLeft | Qt::AlignVCenter, {3, 5}}, // cut off
    };
    return cases;
}

TEST_F(PmTextLineTest, DrawsWhatDrawTextDraws) {
    for (const LineCase& c : Cases()) {
        const QString text = QString::fromUtf8(c.text);
        ASSERT_TRUE(PmTextLine::Holds(text, c.flags)) << c.text;
        QImage image = Blank(c.box);
        PmTextLine line;
        const QRect box(QPoint(0, 0), c.box);
        // Nothing has been drawn yet, so the first Set names the whole box, even for the empty
        // text.
        EXPECT_EQ(line.Set(text, FontOf(c), &image, box, c.flags), box) << "first text";
        DrawLine(image, line, box);
        EXPECT_EQ(image, DrawnByQt(c, text)) << c.text << " in " << c.family << " " << c.points;
        // Setting the same text again with the same font, box and flags names nothing, so an
        // unchanged text costs no repaint.
        EXPECT_TRUE(line.Set(text, FontOf(c), &image, box, c.flags).isEmpty()) << "same text";
    }
}

TEST_F(PmTextLineTest, RepaintingThePartNamedGivesTheNewText) {
    struct Change {
        const char* before;
        const char* after;
        bool narrow; // only a small part of the box may be named
    };
    // From a single digit to texts that grow, shrink, vanish or appear. In a centred line a new
    // width moves every glyph, so the part named must then cover the old places as well as the new
    // ones.
    const std::vector<Change> changes{
        {"02:15:07", "02:15:08", true},
        {"02:15:59", "02:16:00", false},
        {" Freitag, 25. Dezember 2026 23:59:59 ", " Samstag, 26. Dezember 2026 00:00:00 ", false},
        {" 1.1. 11:11:11 ", " 1.1. 11:11:12 ", false},
        {"Wolke AV", "Wolke AW", false},
        {"abc", "abcdef", false},
        {"abcdef", "", false},
        {"", "abc", false},
    };
    for (const LineCase& c : Cases()) {
        const QRect box(QPoint(0, 0), c.box);
        for (const Change& change : changes) {
            const QString before = QString::fromUtf8(change.before);
            const QString after = QString::fromUtf8(change.after);
            QImage image = Blank(c.box);
            PmTextLine line;
            line.Set(before, FontOf(c), &image, box, c.flags);
            DrawLine(image, line, box);
            // The image still shows the earlier text here. Only the part returned is repainted
            // below, so it must hold every pixel in which the two texts differ.
            const QRect changed = line.Set(after, FontOf(c), &image, box, c.flags);
            EXPECT_TRUE(box.contains(changed) || changed.isEmpty());
            DrawLine(image, line, changed);
            const QImage wanted = DrawnByQt(c, after);
            EXPECT_EQ(image, wanted)
                << "pixels differ in " << Describe(DifferingArea(image, wanted)) << ", named "
                << Describe(changed) << ": " << change.before << " -> " << change.after << " in "
                << c.family << " " << c.points;
            // Guards against naming the whole box each time, which would pass the pixel
            // comparison. In the 260 pixel box a new last digit must name less than 130. Boxes up
            // to 100 pixels wide are left out, as one digit can fill much of them.
            if (change.narrow && c.box.width() > 100) {
                EXPECT_LT(changed.width(), c.box.width() / 2)
                    << change.before << " -> " << change.after << " in " << c.family;
            }
        }
    }
}

// One line kept over many texts, as a clock's text window keeps it: digits swapped in place,
// seconds and minutes rolling over, texts of other lengths and letters in between. After each
// text, repainting only the part named gives what drawText draws.
TEST_F(PmTextLineTest, AKeptLineFollowsEveryTickPixelForPixel) {
    // Each text starts from the state the one before it left, so the order matters. The last two
    // are equal: the named part is then empty and the image must already be right.
    const std::vector<const char*> ticks{
        "  23:59:58  ", "  23:59:59  ",    "  00:00:00  ",    "  00:00:01  ", "  00:00:11  ",
        "  00:01:11  ", "  10:01:11  ",    "  10 01 11  ",    "  10:01:11  ", "  1:01:11  ",
        "  10:01:12  ", "  Mo 10:01:12  ", "  Mo 10:01:13  ", "  10:01:14  ", "  10:01:14  "};
    for (const LineCase& c : Cases()) {
        const QRect box(QPoint(0, 0), c.box);
        QImage image = Blank(c.box);
        // Made once per case and not once per text, so that a mistake in what the line keeps would
        // carry on into the following ticks.
        PmTextLine line;
        for (const char* tick : ticks) {
            const QString text = QString::fromUtf8(tick);
            const QRect changed = line.Set(text, FontOf(c), &image, box, c.flags);
            DrawLine(image, line, changed);
            const QImage wanted = DrawnByQt(c, text);
            EXPECT_EQ(image, wanted)
                << "pixels differ in " << Describe(DifferingArea(image, wanted)) << ", named "
                << Describe(changed) << " at " << tick << " in " << c.family << " " << c.points;
        }
    }
}

// A font with spaced words moves the glyphs after a space that becomes a colon: the line is
// shaped again rather than glyphs swapped.
TEST_F(PmTextLineTest, ASwapThatWouldMoveGlyphsShapesTheLineAgain) {
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSize(12);
    // The extra 7 pixels belong to spaces only. From "12 34 56" to "12:34 56" the first gap loses
    // them, so what follows moves, and as the line is centred, what stands before it moves too.
    font.setWordSpacing(7);
    const QSize size(200, 30);
    const QRect box(QPoint(0, 0), size);
    QImage image = Blank(size);
    PmTextLine line;
    for (const char* tick : {"12 34 56", "12:34 56", "12:34:56", "12:34:57", "12 34:57"}) {
        const QString text = QString::fromUtf8(tick);
        // Set runs while the arguments are evaluated, before DrawLine starts. As line is passed by
        // reference, the new text is drawn, clipped to the part just named.
        DrawLine(image, line, line.Set(text, font, &image, box, centred));
        QImage wanted = Blank(size);
        QPainter painter(&wanted);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, centred, text);
        // Finishes the painting before wanted is compared, as the painter is still in scope there.
        painter.end();
        EXPECT_EQ(image, wanted) << tick;
    }
}

TEST_F(PmTextLineTest, LeavesToDrawTextWhatItDoesNotHold) {
    EXPECT_TRUE(PmTextLine::Holds(QStringLiteral("12:00 Mär"), centred));
    // A tab, two kinds of line break, Hebrew and Arabic letters and a right-to-left override: none
    // of these is a single line running plainly from left to right.
    for (const char16_t* text : {u"a\tb", u"a\nb", u"a\u2028b", u"\u05e9\u05dc\u05d5\u05dd",
                                 u"\u0627\u0644", u"a\u202eb"}) {
        EXPECT_FALSE(PmTextLine::Holds(QString::fromUtf16(text), centred));
    }
    // The text itself is one that Holds accepts, so each refusal comes from the added flag alone.
    for (const int flags : {Qt::TextWordWrap, Qt::TextShowMnemonic, Qt::TextExpandTabs}) {
        EXPECT_FALSE(PmTextLine::Holds(QStringLiteral("abc"), centred | flags));
    }
}

} // namespace
