#include "PmTextLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The line width QPainter::drawText gives a text that does not wrap.
constexpr qreal unwrappedLineWidth = 0x01000000;
// Around the changed glyphs a repaint takes in an eighth of the line's height as well (at least
// 2 pixels): hinting and antialiasing reach beyond the outlines the font reports, most for
// italics.
constexpr qreal changeMarginPerHeight = 0.125;
constexpr int leastChangeMargin = 2;

constexpr int unheldFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextShowMnemonic |
                            Qt::TextHideMnemonic | Qt::TextExpandTabs |
                            Qt::TextJustificationForced | Qt::AlignJustify;

bool IsRightToLeft(QChar::Direction direction) {
    switch (direction) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirFSI: return true;
    default: return false;
    }
}

// Characters that QPainter::drawText turns into something else (line breaks, tabs) or that make
// a line's glyphs depend on each other from right to left.
bool IsHeld(QChar c) {
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
        return false;
    }
    return !IsRightToLeft(c.direction());
}

// Characters a glyph swap may replace: ASCII digits, space and punctuation take part in no
// ligature or contextual form of the fonts a clock uses, so their glyphs depend on their
// neighbours through kerning alone, which StepOf measures.
bool IsSwappable(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x20 && u < 0x7F && !((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'));
}

// At most this many character pairs are remembered per font (a clock needs a few hundred).
constexpr std::size_t mostSteps = 4096;

// A string in which every pair of ASCII digits stands next to each other once (101 characters:
// each digit, then it beside each greater digit): one shaping measures all 100 pairs.
QString DigitPairs() {
    QString pairs;
    for (char16_t first = u'0'; first <= u'9'; ++first) {
        pairs += first;
        for (char16_t second = static_cast<char16_t>(first + 1); second <= u'9'; ++second) {
            pairs += first;
            pairs += second;
        }
    }
    pairs += u'0';
    return pairs;
}

std::uint32_t PairKey(QChar first, QChar second) {
    return (std::uint32_t{first.unicode()} << 16) | second.unicode();
}

QTextOption LineOption() {
    // As QPainter::drawText lays out one unwrapped line: left-aligned within the layout and
    // placed in the box afterwards.
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    return option;
}

} // namespace

bool PmTextLine::Holds(const QString& text, int flags) {
    return (flags & unheldFlags) == 0 && std::all_of(text.begin(), text.end(), IsHeld);
}

QRect PmTextLine::Set(const QString& newText, const QFont& newFont, const QPaintDevice* device,
                      const QRect& newBox, int newFlags) {
    const QFont deviceFont(newFont, device);
    if (layout != nullptr && newText == text && deviceFont == font && newBox == box &&
        newFlags == flags) {
        return {};
    }
    if (layout != nullptr && deviceFont == font && newBox == box && newFlags == flags) {
        if (const auto changed = SetInPlace(newText)) {
            return *changed;
        }
    }
    auto next = std::make_unique<QTextLayout>(newText, deviceFont);
    next->setTextOption(LineOption());
    next->setCacheEnabled(true);
    qreal height = 0;
    next->beginLayout();
    QTextLine line = next->createLine();
    if (line.isValid()) {
        line.setLineWidth(unwrappedLineWidth);
        line.setPosition(QPointF(0, 0));
        height = line.ascent() + line.descent();
    }
    next->endLayout();
    if (newText.isEmpty()) {
        height = QFontMetricsF(deviceFont).height();
    }
    const QRectF area(newBox);
    qreal yOffset = 0;
    if ((newFlags & Qt::AlignBottom) != 0) {
        yOffset = area.height() - height;
    } else if ((newFlags & Qt::AlignVCenter) != 0) {
        yOffset = (area.height() - height) / 2;
    }
    const qreal advance = line.isValid() ? line.horizontalAdvance() : 0;
    qreal xOffset = 0;
    if ((newFlags & Qt::AlignRight) != 0) {
        xOffset = area.width() - advance;
    } else if ((newFlags & Qt::AlignHCenter) != 0) {
        xOffset = (area.width() - advance) / 2;
    }
    const QPointF nextOrigin(area.x() + xOffset, area.y() + yOffset);

    // Only the characters between the common start and the common end changed; they are widened
    // by one character on each side, whose glyphs may be joined or kerned with them. The rest
    // stays where it was when the line's place and the changed part's start stay.
    QRect changed = newBox;
    const bool sameFrame = layout != nullptr && deviceFont == font && newBox == box &&
                           newFlags == flags && nextOrigin == origin;
    if (sameFrame && !newText.isEmpty() && !text.isEmpty()) {
        const auto shorter = static_cast<int>(std::min(newText.size(), text.size()));
        int start = 0;
        while (start < shorter && newText[start] == text[start]) {
            ++start;
        }
        int end = 0;
        while (end < shorter - start &&
               newText[newText.size() - 1 - end] == text[text.size() - 1 - end]) {
            ++end;
        }
        const int oldStart = layout->previousCursorPosition(start);
        start = next->previousCursorPosition(start);
        const int newEnd = next->nextCursorPosition(static_cast<int>(newText.size()) - end);
        const int oldEnd = layout->nextCursorPosition(static_cast<int>(text.size()) - end);
        const QTextLine oldLine = layout->lineAt(0);
        const QTextLine newLine = next->lineAt(0);
        if (oldStart == start && oldLine.isValid() && newLine.isValid()) {
            const qreal startX = newLine.cursorToX(start);
            const qreal oldEndX = oldLine.cursorToX(oldEnd);
            const qreal newEndX = newLine.cursorToX(newEnd);
            // The glyphs after the changed part stay only when it ends where it ended;
            // otherwise they move too, up to the end of the longer line.
            if (oldLine.cursorToX(start) == startX) {
                const qreal endX = oldEndX == newEndX ? newEndX
                                                      : std::max(oldLine.horizontalAdvance(),
                                                                 newLine.horizontalAdvance());
                changed = ChangedArea(startX, endX, height);
            }
        }
    }
    if (deviceFont != font) {
        steps.clear();
    }
    text = newText;
    font = deviceFont;
    box = newBox;
    flags = newFlags;
    layout = std::move(next);
    origin = nextOrigin;
    lineHeight = height;
    run = QGlyphRun();
    runTaken = false;
    drawRun = false;
    return changed;
}

// The changed glyphs' ink lies between their start and end on the line, widened by the most any
// glyph of the font reaches beyond its advance on either side (the font's least bearings, kept by
// the font engine) and a margin.
QRect PmTextLine::ChangedArea(qreal startX, qreal endX, qreal height) const {
    const QFontMetricsF metrics(font);
    const qreal leftReach = std::max<qreal>(0, -metrics.minLeftBearing());
    const qreal rightReach = std::max<qreal>(0, -metrics.minRightBearing());
    const int margin =
        std::max(leastChangeMargin, static_cast<int>(std::ceil(height * changeMarginPerHeight)));
    const int left = static_cast<int>(std::floor(startX - leftReach + origin.x())) - margin;
    const int right = static_cast<int>(std::ceil(endX + rightReach + origin.x())) + margin;
    return QRect(QPoint(left, box.top()), QPoint(right, box.bottom())).intersected(box);
}

// A new text of the same length whose changed characters are all swappable and move no glyph
// (each pair around them steps as far as before) is set by swapping glyphs in the run: no
// shaping. Returns the changed area, or nothing when the line must be shaped.
std::optional<QRect> PmTextLine::SetInPlace(const QString& newText) {
    if (newText.size() != text.size() || newText.isEmpty() || font.underline() || font.overline() ||
        font.strikeOut()) {
        return std::nullopt;
    }
    if (!runTaken) {
        runTaken = true;
        const QList<QGlyphRun> runs = layout->glyphRuns();
        if (runs.size() == 1 && runs.front().glyphIndexes().size() == text.size()) {
            run = runs.front();
            KeepSteps(text, run.positions(), layout->lineAt(0).horizontalAdvance());
        }
    }
    if (run.glyphIndexes().isEmpty()) {
        return std::nullopt;
    }
    const auto size = static_cast<int>(text.size());
    int start = 0;
    while (start < size && newText[start] == text[start]) {
        ++start;
    }
    int end = size;
    while (end > start && newText[end - 1] == text[end - 1]) {
        --end;
    }
    for (int i = start; i < end; ++i) {
        if (!IsSwappable(newText[i]) || !IsSwappable(text[i])) {
            return std::nullopt;
        }
    }
    const QString changedPart = newText.mid(start, end - start);
    const QList<quint32> newGlyphs = run.rawFont().glyphIndexesForString(changedPart);
    if (newGlyphs.size() != changedPart.size() || newGlyphs.contains(0)) {
        return std::nullopt; // a character this font lacks comes from another font
    }
    const auto following = [size](const QString& line, int i) {
        return i + 1 < size ? line[i + 1] : QChar();
    };
    for (int i = std::max(start - 1, 0); i < end; ++i) {
        if (StepOf(newText[i], following(newText, i)) != StepOf(text[i], following(text, i))) {
            return std::nullopt;
        }
    }
    QList<quint32> glyphs = run.glyphIndexes();
    std::copy(newGlyphs.begin(), newGlyphs.end(), glyphs.begin() + start);
    const QList<QPointF> positions = run.positions();
    const qreal startX = positions[start].x();
    const qreal endX = end < size ? positions[end].x() : layout->lineAt(0).horizontalAdvance();
    run.setGlyphIndexes(glyphs);
    text = newText;
    drawRun = true;
    return ChangedArea(startX, endX, lineHeight);
}

// Remembers how far each character of a line of one glyph a character moves the next one on.
void PmTextLine::KeepSteps(const QString& line, const QList<QPointF>& positions, qreal advance) {
    if (steps.size() + static_cast<std::size_t>(line.size()) > mostSteps) {
        steps.clear();
    }
    for (qsizetype i = 0; i < line.size(); ++i) {
        const bool last = i + 1 == line.size();
        const qreal next = last ? advance : positions[i + 1].x();
        steps.emplace(PairKey(line[i], last ? QChar() : line[i + 1]), next - positions[i].x());
    }
}

// Measures the pair by shaping it: a pair of digits with all the others at once.
qreal PmTextLine::StepOf(QChar first, QChar second) {
    const std::uint32_t key = PairKey(first, second);
    if (const auto found = steps.find(key); found != steps.end()) {
        return found->second;
    }
    const bool digits =
        first.isDigit() && first.unicode() < 0x80 && second.isDigit() && second.unicode() < 0x80;
    QString measured = digits ? DigitPairs() : QString(first);
    if (!digits && !second.isNull()) {
        measured += second;
    }
    QTextLayout layoutOfPairs(measured, font);
    layoutOfPairs.setTextOption(LineOption());
    layoutOfPairs.beginLayout();
    QTextLine line = layoutOfPairs.createLine();
    if (line.isValid()) {
        line.setLineWidth(unwrappedLineWidth);
    }
    layoutOfPairs.endLayout();
    const QList<QGlyphRun> runs = layoutOfPairs.glyphRuns();
    if (line.isValid() && runs.size() == 1 &&
        runs.front().glyphIndexes().size() == measured.size()) {
        KeepSteps(measured, runs.front().positions(), line.horizontalAdvance());
    }
    if (const auto found = steps.find(key); found != steps.end()) {
        return found->second;
    }
    // Not one glyph a character: a step equal to none, not even itself.
    return std::numeric_limits<qreal>::quiet_NaN();
}

void PmTextLine::Draw(QPainter& painter) const {
    if (drawRun) {
        painter.drawGlyphRun(origin, run);
    } else if (layout != nullptr && layout->lineCount() > 0) {
        layout->lineAt(0).draw(&painter, origin);
    }
}

void PmTextLine::Clear() {
    layout.reset();
    run = QGlyphRun();
    runTaken = false;
    drawRun = false;
}
