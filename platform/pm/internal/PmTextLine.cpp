#include "PmTextLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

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
    auto next = std::make_unique<QTextLayout>(newText, deviceFont);
    // As QPainter::drawText lays out one unwrapped line: left-aligned within the layout and
    // placed in the box afterwards.
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    next->setTextOption(option);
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
    // stays where it was when the line's place and the changed part's ends stay.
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
            if (oldLine.cursorToX(start) == startX &&
                oldLine.horizontalAdvance() - oldEndX == newLine.horizontalAdvance() - newEndX) {
                // The changed glyphs' ink lies between their cursor positions, widened by the
                // most any glyph of the font reaches beyond its advance on either side (the
                // font's least bearings, kept by the font engine).
                const QFontMetricsF metrics(deviceFont);
                const qreal leftReach = std::max<qreal>(0, -metrics.minLeftBearing());
                const qreal rightReach = std::max<qreal>(0, -metrics.minRightBearing());
                const int margin = std::max(
                    leastChangeMargin, static_cast<int>(std::ceil(height * changeMarginPerHeight)));
                const int left =
                    static_cast<int>(std::floor(startX - leftReach + origin.x())) - margin;
                const int right = static_cast<int>(std::ceil(std::max(oldEndX, newEndX) +
                                                             rightReach + origin.x())) +
                                  margin;
                changed = QRect(QPoint(left, newBox.top()), QPoint(right, newBox.bottom()))
                              .intersected(newBox);
            }
        }
    }
    text = newText;
    font = deviceFont;
    box = newBox;
    flags = newFlags;
    layout = std::move(next);
    origin = nextOrigin;
    return changed;
}

void PmTextLine::Draw(QPainter& painter) const {
    if (layout != nullptr && layout->lineCount() > 0) {
        layout->lineAt(0).draw(&painter, origin);
    }
}

void PmTextLine::Clear() {
    layout.reset();
}
