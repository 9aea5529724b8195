// Notebook controls (WC_NOTEBOOK): pages with tabs, drawn as a spiral-bound notebook or as a
// tabbed dialog; the page windows are children of the notebook placed on its page area.
#include "platform/pm/PmNotebook.h"

#include "PmAccessible.h"
#include "PmClasses.h"
#include "PmLineEdit.h"
#include "PmText.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmWindows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps a list of pages, shows one page window at a time and paints the tabs, binding and status
// line around it. The window procedure unpacks BKM_ messages into calls of the widget, while
// clicks, keys and shortcuts end in the same page turn. Painting, hit testing and placing compute
// the layout afresh from the window's size, style and pages, so a change needs a relayout or
// repaint but no stored geometry. The top page is held by id, and the owner is told before and
// after a turn. Page windows are moved and shown in one place, guarded against re-entry.
constexpr int outerMargin = 4;
constexpr int spiralWidth = 22;
constexpr int solidBindWidth = 8;
// The paper gives up this much on the side of the back pages, which are drawn at thirds of it: 2,
// 5 and 8 pixels.
constexpr int backPageDepth = 8;
constexpr int pageInset = 6;
constexpr int tabGap = 2;
constexpr int tabStart = 8;
constexpr int spiralStep = 12;
constexpr int tabbedInset = 4;

enum class TabSide { Right, Left, Top, Bottom };

// One page in tab order. The window is 0 until one is attached, and the handle may outlive its
// window, so it is looked up before use.
struct NotebookPage {
    ULONG id = 0;
    USHORT style = 0;
    HWND window = 0;
    std::string tabText;
    std::string statusText;
};

// Rectangles in widget coordinates, with y growing downwards. Those that a look does not use stay
// null, so they contain no point and paint nothing.
struct NotebookLayout {
    QRect paper;          // the top page's sheet
    QRect page;           // where the page window goes
    QRect status;         // the status line (empty without one)
    QRect previousButton; // page buttons (spiral look only)
    QRect nextButton;
    std::vector<QRect> tabs; // one per page, in page order
};

// The order of pages is the order of the tabs. Page ids start at 1 and are not reused, so 0 can
// stand for no page in top and in return values.
class NotebookWidget : public QWidget, public PmWindowWidget {
public:
    NotebookWidget(HWND hwnd, QWidget* parent) : QWidget(parent), window(hwnd) {
        setFocusPolicy(Qt::StrongFocus);
        for (const auto& [keys, forward] :
             {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), true},
              std::pair{QKeySequence(Qt::ALT | Qt::Key_PageDown), true},
              std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), false},
              std::pair{QKeySequence(Qt::ALT | Qt::Key_PageUp), false}}) {
            auto* shortcut = new QShortcut(keys, this);
            shortcut->setContext(Qt::WindowShortcut); // anywhere in the notebook's dialog
            const bool next = forward;
            connect(shortcut, &QShortcut::activated, this, [this, next] { TurnBy(next ? 1 : -1); });
        }
    }

    void WindowStyleChanged() override { Relayout(); }
    void PresentationChanged() override { update(); }

    // BKM_INSERTPAGE.
    ULONG Insert(ULONG reference, USHORT style, USHORT order) {
        std::size_t at = 0;
        switch (order) {
        case BKA_FIRST: at = 0; break;
        case BKA_LAST: at = pages.size(); break;
        case BKA_NEXT:
        case BKA_PREV: {
            const auto index = IndexOf(reference);
            if (!index) {
                return 0;
            }
            // With three pages and the second as reference (index 1), BKA_NEXT inserts at 2 and
            // BKA_PREV at 1, pushing the reference back.
            at = order == BKA_NEXT ? *index + 1 : *index;
            break;
        }
        default: return 0;
        }
        NotebookPage page;
        page.id = nextPageId++;
        page.style = style;
        pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), page);
        Relayout();
        // The first page goes on top by itself. The owner gets the page messages for it before the
        // insert has returned the id.
        if (top == 0) {
            TurnTo(page.id, false);
        }
        return page.id;
    }

    bool Delete(ULONG id, USHORT what) {
        if (what == BKA_ALL) {
            for (const NotebookPage& page : pages) {
                // The windows are hidden but not destroyed; they stay children of the notebook.
                HideWindow(page.window);
            }
            pages.clear();
            top = 0;
            Relayout();
            return true;
        }
        const auto index = IndexOf(id);
        if (!index) {
            return false;
        }
        HideWindow(pages[*index].window);
        const bool wasTop = top == id;
        pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(*index));
        Relayout();
        if (wasTop) {
            // Cleared so that the turn reports 0 as the previous page instead of the deleted id.
            top = 0;
            if (!pages.empty()) {
                // After the erase the index names the following page. Of pages 1, 2, 3, deleting 2
                // turns to 3; deleting 3 gives index min(2, 1) = 1, which is page 2.
                TurnTo(pages[std::min(*index, pages.size() - 1)].id, false);
            }
        }
        return true;
    }

    bool SetPageWindow(ULONG id, HWND pageWindow) {
        NotebookPage* page = Find(id);
        if (page == nullptr) {
            return false;
        }
        // Handle 0 detaches the window. A new one is checked and made a child of the notebook
        // before the page changes, so a failure leaves the page as it was.
        if (pageWindow != 0) {
            const WindowRecord* record = FindWindowRecord(pageWindow);
            if (record == nullptr) {
                return false;
            }
            if (record->parent != window && !WinSetParent(pageWindow, window, FALSE)) {
                return false;
            }
        }
        // PlacePages handles attached windows only, so the replaced one would stay visible.
        if (page->window != pageWindow) {
            HideWindow(page->window);
        }
        page->window = pageWindow;
        PlacePages();
        return true;
    }

    HWND PageWindow(ULONG id) const {
        const NotebookPage* page = Find(id);
        // A handle whose window is gone is reported as 0.
        return page != nullptr && FindWindowRecord(page->window) != nullptr ? page->window : 0;
    }

    bool SetTabText(ULONG id, const char* text) {
        NotebookPage* page = Find(id);
        if (page == nullptr) {
            return false;
        }
        page->tabText = text != nullptr ? text : "";
        // A repaint is enough: the text can change the widths of tabs but not the page area.
        update();
        return true;
    }

    const std::string* TabText(ULONG id) const {
        const NotebookPage* page = Find(id);
        return page != nullptr ? &page->tabText : nullptr;
    }

    bool SetStatusText(ULONG id, const char* text) {
        NotebookPage* page = Find(id);
        if (page == nullptr) {
            return false;
        }
        page->statusText = text != nullptr ? text : "";
        update();
        return true;
    }

    void SetDimensions(USHORT what, int cx, int cy) {
        // An empty tab size falls back to 80 by 24 in TabSize; an empty page button is not drawn.
        const QSize size(std::max(cx, 0), std::max(cy, 0));
        if (what == BKA_MAJORTAB) {
            majorTab = size;
        } else if (what == BKA_MINORTAB) {
            minorTab = size;
        } else if (what == BKA_PAGEBUTTON) {
            pageButton = size;
        }
        Relayout();
    }

    ULONG QueryPageId(ULONG reference, USHORT order) const {
        if (pages.empty()) {
            return 0;
        }
        switch (order) {
        // BKA_TOP, BKA_FIRST and BKA_LAST ignore the reference; past either end the answer is 0.
        case BKA_TOP: return top;
        case BKA_FIRST: return pages.front().id;
        case BKA_LAST: return pages.back().id;
        case BKA_NEXT:
        case BKA_PREV: {
            const auto index = IndexOf(reference);
            if (!index) {
                return 0;
            }
            if (order == BKA_NEXT) {
                return *index + 1 < pages.size() ? pages[*index + 1].id : 0;
            }
            return *index > 0 ? pages[*index - 1].id : 0;
        }
        default: return 0;
        }
    }

    // Puts the page on top; the owner hears of it before and after.
    bool TurnTo(ULONG id, bool byUser) {
        if (!IndexOf(id)) {
            return false;
        }
        // Turning to the page already on top succeeds without messages.
        if (id == top) {
            return true;
        }
        PAGESELECTNOTIFY notify{window, top, id};
        SendControlNotification(window, BKN_PAGESELECTEDPENDING, MPFROMP(&notify));
        // The owner's handler runs inside the send and may have deleted the page, so the id is
        // looked up again before top changes.
        if (FindWindowRecord(window) == nullptr || !IndexOf(id)) {
            return false;
        }
        const ULONG before = top;
        top = id;
        // The old window goes first, so that two pages are not visible together; PlacePages then
        // shows the new one.
        if (const NotebookPage* old = Find(before)) {
            HideWindow(old->window);
        }
        PlacePages();
        update();
        // A turn by the program leaves the focus where it is.
        if (byUser) {
            setFocus(Qt::MouseFocusReason);
        }
        NoteAccessiblePageTurned(window, id);
        // Filled anew, since top has moved on and the owner had the struct's address during the
        // first message.
        notify = PAGESELECTNOTIFY{window, before, id};
        SendControlNotification(window, BKN_PAGESELECTED, MPFROMP(&notify));
        return true;
    }

    ULONG PageCount() const { return static_cast<ULONG>(pages.size()); }

    // The page area in PM window coordinates.
    RECTL PageRect() const {
        const NotebookLayout layout = ComputeLayout();
        // QRect's bottom is the last row inside. For height 300 and a page from row 40 to 279,
        // yBottom is 300 - 279 - 1 = 20 and yTop is 260, so the 240 rows are kept.
        const LONG height = Height();
        return RECTL{layout.page.left(), height - layout.page.bottom() - 1, layout.page.right() + 1,
                     height - layout.page.top()};
    }

    void Relayout() {
        PlacePages();
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const NotebookLayout layout = ComputeLayout();
        const QColor background = palette().color(QPalette::Window);
        painter.fillRect(rect(), background);
        if (Tabbed()) {
            PaintTabbed(painter, layout);
        } else {
            PaintSpiral(painter, layout);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        // The layout uses the same coordinates as the event. Without page buttons their rectangles
        // are null and take no click.
        const NotebookLayout layout = ComputeLayout();
        const QPoint at = event->position().toPoint();
        for (std::size_t i = 0; i < layout.tabs.size() && i < pages.size(); ++i) {
            if (layout.tabs[i].contains(at)) {
                TurnTo(pages[i].id, true);
                return;
            }
        }
        if (layout.previousButton.contains(at)) {
            TurnBy(-1);
        } else if (layout.nextButton.contains(at)) {
            TurnBy(1);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        // The arrows stop at the first and last page; other keys go to the base class, which
        // passes them on to the parent.
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: TurnBy(-1); break;
        case Qt::Key_Right:
        case Qt::Key_Down: TurnBy(1); break;
        default: QWidget::keyPressEvent(event); break;
        }
    }

private:
    // Read from the record at each call, so a new style bit takes effect at the next layout.
    ULONG Style() const {
        const WindowRecord* record = FindWindowRecord(window);
        return record != nullptr ? record->style : 0;
    }
    LONG Height() const {
        const WindowRecord* record = FindWindowRecord(window);
        return record != nullptr ? record->cy : height();
    }
    LONG Width() const {
        const WindowRecord* record = FindWindowRecord(window);
        return record != nullptr ? record->cx : width();
    }
    bool Tabbed() const { return (Style() & BKS_TABBEDDIALOG) != 0; }

    // With several side bits set, top wins over left and left over bottom. With none set, the
    // tabbed look puts the tabs on top and the spiral look on the right.
    TabSide Side() const {
        const ULONG style = Style();
        if ((style & BKS_MAJORTABTOP) != 0 ||
            ((style & BKS_TABBEDDIALOG) != 0 &&
             (style & (BKS_MAJORTABLEFT | BKS_MAJORTABRIGHT | BKS_MAJORTABBOTTOM)) == 0)) {
            return TabSide::Top;
        }
        if ((style & BKS_MAJORTABLEFT) != 0) {
            return TabSide::Left;
        }
        if ((style & BKS_MAJORTABBOTTOM) != 0) {
            return TabSide::Bottom;
        }
        return TabSide::Right;
    }

    // One page with a status line reserves the room for the whole notebook, so the page area keeps
    // its size from page to page.
    bool AnyStatusLine() const {
        return std::any_of(pages.begin(), pages.end(), [](const NotebookPage& page) {
            return (page.style & BKA_STATUSTEXTON) != 0;
        });
    }

    std::optional<std::size_t> IndexOf(ULONG id) const {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].id == id) {
                return i;
            }
        }
        return std::nullopt;
    }
    NotebookPage* Find(ULONG id) {
        const auto index = IndexOf(id);
        return index ? &pages[*index] : nullptr;
    }
    const NotebookPage* Find(ULONG id) const {
        const auto index = IndexOf(id);
        return index ? &pages[*index] : nullptr;
    }

    QSize TabSize(const NotebookPage& page) const {
        const QSize& size = (page.style & BKA_MINOR) != 0 ? minorTab : majorTab;
        return size.isEmpty() ? QSize(80, 24) : size;
    }

    // The strip is as thick as the largest tab: with major tabs 80 by 24 and minor ones 60 by 24
    // it is 80 at the side and 24 at top or bottom. Without pages the major tab's size stands in.
    int TabThickness() const {
        int thickness = 0;
        for (const NotebookPage& page : pages) {
            const QSize size = TabSize(page);
            const bool vertical = Side() == TabSide::Right || Side() == TabSide::Left;
            thickness = std::max(thickness, vertical ? size.width() : size.height());
        }
        return thickness > 0
                   ? thickness
                   : (Side() == TabSide::Top || Side() == TabSide::Bottom ? majorTab.height()
                                                                          : majorTab.width());
    }

    int StatusHeight() const { return AnyStatusLine() ? fontMetrics().height() + 6 : 0; }

    // Cuts the widget's area down step by step: margin, tab strip, then binding, back pages and
    // page buttons in the spiral look, and the status line. What is left is the page. The tabs
    // come last, as they line up with the finished paper.
    NotebookLayout ComputeLayout() const {
        NotebookLayout layout;
        const QRect all(0, 0, Width(), Height());
        const int tab = TabThickness();
        const TabSide side = Side();
        QRect area = all.adjusted(outerMargin, outerMargin, -outerMargin, -outerMargin);
        // The tabs' strip.
        QRect strip;
        switch (side) {
        case TabSide::Right:
            // right() is the last column inside, hence the + 1. With area.right() 295 and tab 80
            // the strip covers 216 to 295 and the area ends at 215.
            strip = QRect(area.right() - tab + 1, area.top(), tab, area.height());
            area.setRight(area.right() - tab);
            break;
        case TabSide::Left:
            strip = QRect(area.left(), area.top(), tab, area.height());
            area.setLeft(area.left() + tab);
            break;
        case TabSide::Top:
            strip = QRect(area.left(), area.top(), area.width(), tab);
            area.setTop(area.top() + tab);
            break;
        case TabSide::Bottom:
            strip = QRect(area.left(), area.bottom() - tab + 1, area.width(), tab);
            area.setBottom(area.bottom() - tab);
            break;
        }
        if (Tabbed()) {
            layout.paper = area;
            layout.page = area.adjusted(tabbedInset, tabbedInset, -tabbedInset, -tabbedInset);
        } else {
            const int bind = (Style() & BKS_SPIRALBIND) != 0 ? spiralWidth : solidBindWidth;
            QRect paper = area;
            if (side == TabSide::Left) {
                paper.setRight(paper.right() - bind);
            } else if (side == TabSide::Top || side == TabSide::Bottom) {
                paper.setLeft(paper.left() + bind);
            } else {
                paper.setLeft(paper.left() + bind);
            }
            const ULONG style = Style();
            // Without a BKS_BACKPAGES bit for another corner the back pages go to the bottom
            // right. Shrinking the paper on those two sides keeps them inside the area.
            const bool right = (style & (BKS_BACKPAGESBL | BKS_BACKPAGESTL)) == 0;
            const bool bottom = (style & (BKS_BACKPAGESTR | BKS_BACKPAGESTL)) == 0;
            if (right) {
                paper.setRight(paper.right() - backPageDepth);
            } else {
                paper.setLeft(paper.left() + backPageDepth);
            }
            if (bottom) {
                paper.setBottom(paper.bottom() - backPageDepth);
            } else {
                paper.setTop(paper.top() + backPageDepth);
            }
            layout.paper = paper;
            layout.page = paper.adjusted(pageInset, pageInset, -pageInset, -pageInset);
            const int buttons = std::max(pageButton.height(), 0);
            // The buttons get a pixel of room above and below; at 21 high the strip is 23 unless
            // the status line needs more.
            const int strip2 = std::max(StatusHeight(), buttons + 2);
            QRect bottomStrip(layout.page.left(), layout.page.bottom() - strip2 + 1,
                              layout.page.width(), strip2);
            layout.page.setBottom(bottomStrip.top() - 2);
            const int bw = std::max(pageButton.width(), 0);
            layout.nextButton =
                QRect(bottomStrip.right() - bw + 1, bottomStrip.top() + 1, bw, buttons);
            layout.previousButton = layout.nextButton.translated(-bw - 2, 0);
            if (AnyStatusLine()) {
                // The status text ends 4 pixels before the buttons; in a narrow window its width
                // stops at 0.
                layout.status =
                    QRect(bottomStrip.left(), bottomStrip.top(),
                          std::max(0, layout.previousButton.left() - 4 - bottomStrip.left()),
                          bottomStrip.height());
            }
        }
        // The tabbed look has no page buttons, so its status line takes the page's full width.
        if (Tabbed() && AnyStatusLine()) {
            const int status = StatusHeight();
            layout.status = QRect(layout.page.left(), layout.page.bottom() - status + 1,
                                  layout.page.width(), status);
            layout.page.setBottom(layout.status.top() - 2);
        }
        // The tabs along the strip.
        if (side == TabSide::Right || side == TabSide::Left) {
            int y = layout.paper.top() + tabStart;
            for (const NotebookPage& page : pages) {
                const QSize size = TabSize(page);
                // Left tabs are aligned to the paper: in a strip from 4 to 83 a 60-wide tab starts
                // at 83 - 60 + 1 = 24.
                const int x =
                    side == TabSide::Right ? strip.left() : strip.right() - size.width() + 1;
                layout.tabs.emplace_back(x, y, size.width(), size.height());
                y += size.height() + tabGap;
            }
        } else {
            std::vector<int> widths;
            int total = 0;
            const QFontMetrics metrics(font());
            for (const NotebookPage& page : pages) {
                int w = TabSize(page).width();
                // Only the tabbed look widens a tab to fit its text; the spiral look keeps the set
                // width and the text is elided when painted.
                if (Tabbed()) {
                    w = std::max(
                        w, metrics.horizontalAdvance(QString::fromStdString(page.tabText)) + 24);
                }
                widths.push_back(w);
                total += w + tabGap;
            }
            const int available = layout.paper.width() - tabStart;
            // Too many tabs share the width evenly, with 8 as the least: 5 pages in 292 pixels get
            // 292 / 5 - 2 = 56 each.
            if (total > available && !pages.empty()) {
                const int each = std::max(8, available / static_cast<int>(pages.size()) - tabGap);
                std::fill(widths.begin(), widths.end(), each);
            }
            int x = layout.paper.left() + (Tabbed() ? 0 : tabStart);
            for (std::size_t i = 0; i < pages.size(); ++i) {
                const int h = TabSize(pages[i]).height();
                // Lower tabs on top rest on the strip's inner edge, those at the bottom hang from
                // it.
                const int y = side == TabSide::Top ? strip.bottom() - h + 1 : strip.top();
                layout.tabs.emplace_back(x, y, widths[i], h);
                x += widths[i] + tabGap;
            }
        }
        // A window too small for the frame parts would give negative sizes; the page then becomes
        // empty at its corner.
        if (layout.page.width() < 0 || layout.page.height() < 0) {
            layout.page = QRect(layout.page.topLeft(), QSize(0, 0));
        }
        return layout;
    }

    void HideWindow(HWND pageWindow) {
        if (FindWindowRecord(pageWindow) != nullptr && WinIsWindowVisible(pageWindow)) {
            WinShowWindow(pageWindow, FALSE);
        }
    }

    // Puts the page windows on the page area; only the top one shows.
    void PlacePages() {
        // Moving or showing a page window runs window procedures that can lead back here; the
        // nested call leaves the work to the outer one.
        if (placing) {
            return;
        }
        placing = true;
        const RECTL area = PageRect();
        for (const NotebookPage& page : pages) {
            const WindowRecord* record = FindWindowRecord(page.window);
            if (record == nullptr) {
                continue;
            }
            const LONG cx = area.xRight - area.xLeft;
            const LONG cy = area.yTop - area.yBottom;
            if ((page.style & BKA_AUTOPAGESIZE) != 0) {
                if (record->x != area.xLeft || record->y != area.yBottom || record->cx != cx ||
                    record->cy != cy) {
                    WinSetWindowPos(page.window, 0, area.xLeft, area.yBottom, cx, cy,
                                    SWP_MOVE | SWP_SIZE);
                }
            } else {
                // A page with its own size hangs from the top left corner: in an area from 20 to
                // 260, a window 100 high gets y = 160.
                const LONG y = area.yTop - record->cy;
                if (record->x != area.xLeft || record->y != y) {
                    WinSetWindowPos(page.window, 0, area.xLeft, y, 0, 0, SWP_MOVE);
                }
            }
            const bool shown = page.id == top;
            // The record is looked up again because the move may have destroyed the window. The
            // WS_VISIBLE bit is the window's own state, whether or not the notebook is visible.
            if (FindWindowRecord(page.window) != nullptr &&
                ((WinQueryWindowULong(page.window, QWL_STYLE) & WS_VISIBLE) != 0) != shown) {
                WinShowWindow(page.window, shown ? TRUE : FALSE);
            }
        }
        placing = false;
    }

    void TurnBy(int step) {
        const auto index = IndexOf(top);
        if (!index) {
            return;
        }
        // Signed, so that a step back from index 0 gives -1 and is refused instead of wrapping.
        // There is no turn from the last page to the first.
        const auto next = static_cast<std::ptrdiff_t>(*index) + step;
        if (next >= 0 && next < static_cast<std::ptrdiff_t>(pages.size())) {
            TurnTo(pages[static_cast<std::size_t>(next)].id, true);
        }
    }

    // Tabs: rounded (or square) on their outer side.
    QPainterPath TabPath(const QRect& tab, TabSide side) const {
        QPainterPath path;
        const bool rounded = (Style() & (BKS_ROUNDEDTABS | BKS_POLYGONTABS)) != 0;
        const qreal radius = rounded ? 6.0 : 0.0;
        const QRectF r(tab);
        if (radius <= 0) {
            path.addRect(r);
            return path;
        }
        // A rounded rectangle whose inner side (towards the page) is straight.
        path.addRoundedRect(r, radius, radius);
        // The straight part reaches one radius in from the page side: for tabs on the right it
        // covers the left 6 pixels and fills the two rounded corners there.
        QRectF inner = r;
        switch (side) {
        case TabSide::Right: inner.setRight(r.left() + radius); break;
        case TabSide::Left: inner.setLeft(r.right() - radius); break;
        case TabSide::Top: inner.setTop(r.bottom() - radius); break;
        case TabSide::Bottom: inner.setBottom(r.top() + radius); break;
        }
        QPainterPath square;
        square.addRect(inner);
        // United into one outline, so no edge shows inside the tab.
        return path.united(square);
    }

    int TabTextFlags() const {
        const ULONG style = Style();
        const int horizontal = (style & BKS_TABTEXTCENTER) != 0  ? Qt::AlignHCenter
                               : (style & BKS_TABTEXTRIGHT) != 0 ? Qt::AlignRight
                                                                 : Qt::AlignLeft;
        return horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
    }

    void PaintTabs(QPainter& painter, const NotebookLayout& layout, const QColor& sheet) {
        const TabSide side = Side();
        const QColor text = palette().color(QPalette::WindowText);
        const QColor edge = palette().color(QPalette::Dark);
        for (std::size_t i = 0; i < pages.size() && i < layout.tabs.size(); ++i) {
            const QRect tab = layout.tabs[i];
            const bool isTop = pages[i].id == top;
            painter.setPen(QPen(edge, 1));
            painter.setBrush(isTop ? sheet : sheet.darker(112));
            painter.drawPath(TabPath(tab, side));
            painter.setPen(text);
            const QRect textRect = tab.adjusted(6, 1, -6, -1);
            // Cut with an ellipsis, as squeezed or fixed tabs can be narrower than their text.
            const QString label = painter.fontMetrics().elidedText(
                QString::fromStdString(pages[i].tabText), Qt::ElideRight, textRect.width());
            painter.drawText(textRect, TabTextFlags(), label);
            if (isTop && hasFocus()) {
                painter.setPen(QPen(text, 1, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                // drawRect draws its right and bottom lines one pixel beyond the QRect, so -4
                // leaves the same distance there as 3 does at left and top.
                painter.drawRect(tab.adjusted(3, 3, -4, -4));
            }
        }
    }

    void PaintStatus(QPainter& painter, const NotebookLayout& layout) {
        const NotebookPage* page = Find(top);
        // The room may be reserved for another page's sake; a top page without the style bit
        // leaves it blank.
        if (layout.status.isEmpty() || page == nullptr || (page->style & BKA_STATUSTEXTON) == 0) {
            return;
        }
        const ULONG style = Style();
        const int align = (style & BKS_STATUSTEXTCENTER) != 0  ? Qt::AlignHCenter
                          : (style & BKS_STATUSTEXTRIGHT) != 0 ? Qt::AlignRight
                                                               : Qt::AlignLeft;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(layout.status, align | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdString(page->statusText));
    }

    void PaintSpiral(QPainter& painter, const NotebookLayout& layout) {
        const QColor sheet = palette().color(QPalette::Window).lighter(106);
        const QColor edge = palette().color(QPalette::Dark);
        const ULONG style = Style();
        // The same tests as in ComputeLayout, so the back pages move towards the side the paper
        // left free.
        const int dx = (style & (BKS_BACKPAGESBL | BKS_BACKPAGESTL)) == 0 ? 1 : -1;
        const int dy = (style & (BKS_BACKPAGESTR | BKS_BACKPAGESTL)) == 0 ? 1 : -1;
        // Back pages, the farthest first.
        for (int k = 3; k >= 1; --k) {
            const QRect back =
                layout.paper.translated(dx * k * backPageDepth / 3, dy * k * backPageDepth / 3);
            painter.setPen(QPen(edge, 1));
            painter.setBrush(sheet.darker(100 + 3 * k));
            painter.drawRect(back);
        }
        // The order sets what covers what: tabs lie over the back pages, and the paper over both.
        PaintTabs(painter, layout, sheet);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(sheet);
        painter.drawRect(layout.paper);
        // Binding on the paper's left edge.
        if ((style & BKS_SPIRALBIND) != 0) {
            const QColor wire = palette().color(QPalette::Shadow);
            // Rings 12 apart, the first 6 below the top edge: a paper from row 4 to 100 gets holes
            // at 10, 22 and so on to 94, eight in total.
            for (int y = layout.paper.top() + spiralStep / 2; y < layout.paper.bottom() - 4;
                 y += spiralStep) {
                const QPointF hole(layout.paper.left() + 7, y);
                painter.setPen(Qt::NoPen);
                painter.setBrush(palette().color(QPalette::Window).darker(160));
                painter.drawEllipse(hole, 2.5, 2.5);
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(wire, 2));
                const QRectF ring(layout.paper.left() - spiralWidth + 4, y - 5, spiralWidth + 3, 8);
                // Angles count in sixteenths of a degree, counterclockwise from the right:
                // starting at 90 and spanning 180 draws the left half.
                painter.drawArc(ring, 90 * 16, 180 * 16);
                painter.drawLine(QPointF(ring.center().x(), ring.top()), hole);
            }
        } else {
            painter.fillRect(QRect(layout.paper.left() - solidBindWidth, layout.paper.top(),
                                   solidBindWidth, layout.paper.height()),
                             palette().color(QPalette::Dark));
        }
        PaintStatus(painter, layout);
        // Page buttons: back and forward.
        for (const auto& [button, forward] :
             {std::pair{layout.previousButton, false}, std::pair{layout.nextButton, true}}) {
            if (button.isEmpty()) {
                continue;
            }
            painter.setPen(QPen(edge, 1));
            painter.setBrush(palette().color(QPalette::Button));
            painter.drawRect(button);
            const QPointF c = QRectF(button).center();
            // A button of 21 by 21 gives s = 5.25; the tip lies s from the centre and the base
            // half of that on the other side.
            const qreal s = std::min(button.width(), button.height()) / 4.0;
            QPolygonF arrow;
            if (forward) {
                arrow << QPointF(c.x() - s / 2, c.y() - s) << QPointF(c.x() + s, c.y())
                      << QPointF(c.x() - s / 2, c.y() + s);
            } else {
                arrow << QPointF(c.x() + s / 2, c.y() - s) << QPointF(c.x() - s, c.y())
                      << QPointF(c.x() + s / 2, c.y() + s);
            }
            painter.setBrush(palette().color(QPalette::ButtonText));
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(arrow);
        }
    }

    void PaintTabbed(QPainter& painter, const NotebookLayout& layout) {
        const QColor sheet = palette().color(QPalette::Window);
        const QColor edge = palette().color(QPalette::Dark);
        PaintTabs(painter, layout, sheet);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(layout.paper);
        // The top tab opens into the page.
        if (const auto index = IndexOf(top); index && *index < layout.tabs.size()) {
            const QRect tab = layout.tabs[*index];
            // A line in the sheet's colour wipes out the paper's border along the tab, so it must
            // come after the paper. One pixel at either end is left for the tab's own edges.
            painter.setPen(QPen(sheet, 2));
            if (Side() == TabSide::Top) {
                painter.drawLine(tab.left() + 1, layout.paper.top(), tab.right() - 1,
                                 layout.paper.top());
            } else if (Side() == TabSide::Bottom) {
                painter.drawLine(tab.left() + 1, layout.paper.bottom(), tab.right() - 1,
                                 layout.paper.bottom());
            }
        }
        PaintStatus(painter, layout);
    }

    HWND window;
    std::vector<NotebookPage> pages;
    // An id and not an index, so inserting or deleting other pages does not change which page is
    // on top.
    ULONG top = 0;
    ULONG nextPageId = 1;
    QSize majorTab{80, 24};
    QSize minorTab{60, 24};
    QSize pageButton{21, 21};
    bool placing = false;
};

NotebookWidget* NotebookOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record != nullptr ? dynamic_cast<NotebookWidget*>(record->widget.get()) : nullptr;
}

MRESULT NotebookClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    NotebookWidget* book = NotebookOf(hwnd);
    // Without its widget the window gets default handling for every message.
    if (book == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
    case BKM_INSERTPAGE: return book->Insert(LONGFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case BKM_DELETEPAGE: return book->Delete(LONGFROMMP(mp1), SHORT1FROMMP(mp2)) ? TRUE : FALSE;
    case BKM_SETPAGEWINDOWHWND:
        return book->SetPageWindow(LONGFROMMP(mp1), HWNDFROMMP(mp2)) ? TRUE : FALSE;
    case BKM_QUERYPAGEWINDOWHWND: return book->PageWindow(LONGFROMMP(mp1));
    case BKM_SETTABTEXT:
        return book->SetTabText(LONGFROMMP(mp1), static_cast<const char*>(PVOIDFROMMP(mp2)))
                   ? TRUE
                   : FALSE;
    case BKM_QUERYTABTEXT: {
        const std::string* text = book->TabText(LONGFROMMP(mp1));
        auto* bookText = static_cast<BOOKTEXT*>(PVOIDFROMMP(mp2));
        if (text == nullptr) {
            return 0;
        }
        if (bookText != nullptr) {
            // The copy is bounded by textLen, while the result is the full length, so a null mp2
            // just asks for the length.
            CopyTextToBuffer(*text, static_cast<LONG>(bookText->textLen), bookText->pString);
        }
        return static_cast<MRESULT>(text->size());
    }
    case BKM_SETSTATUSLINETEXT:
        return book->SetStatusText(LONGFROMMP(mp1), static_cast<const char*>(PVOIDFROMMP(mp2)))
                   ? TRUE
                   : FALSE;
    case BKM_SETDIMENSIONS:
        book->SetDimensions(SHORT1FROMMP(mp2), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return TRUE;
    case BKM_QUERYPAGEID: return book->QueryPageId(LONGFROMMP(mp1), SHORT1FROMMP(mp2));
    case BKM_TURNTOPAGE: return book->TurnTo(LONGFROMMP(mp1), false) ? TRUE : FALSE;
    case BKM_QUERYPAGECOUNT: return book->PageCount();
    case BKM_QUERYPAGERECT:
        if (auto* rect = static_cast<RECTL*>(PVOIDFROMMP(mp1))) {
            *rect = book->PageRect();
            return TRUE;
        }
        return FALSE;
    case WM_SIZE: book->Relayout(); return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void RegisterNotebookClass() {
    WindowClass notebook;
    notebook.name = WC_NOTEBOOK;
    notebook.proc = NotebookClassProc;
    notebook.makeWidget = [](WindowRecord& record, QWidget* parentWidget) {
        return std::unique_ptr<QWidget>(
            std::make_unique<NotebookWidget>(record.hwnd, parentWidget));
    };
    // The widget handles its own mouse presses in mousePressEvent.
    notebook.layerMouseInput = false;
    RegisterWindowClass(std::move(notebook));
}
