/*
 * A top-level window that shows one help page at a time and keeps the earlier ones for going back.
 * Buttons, shortcuts and links lead to the Show functions, which build a page description and pass
 * it to Navigate; this updates the history and has Display make the HTML. Pages are stored as
 * descriptions and rendered anew at each visit. A desktop rectangle set from outside is remembered
 * and applied again when the window is brought to the front, because the frame may be unknown
 * before.
 */
#include "HelpViewer.h"

#include "HelpForHelp.h"
#include "HelpPanelHtml.h"
#include "HelpSearch.h"
#include "PmX11.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int defaultWidth = 640;
constexpr int defaultHeight = 560;
constexpr int frameWaitMs = 500; // the window manager's answer about the frame it will draw

// The primary screen in Qt's global coordinates, the frame of PM desktop coordinates.
QRect PrimaryScreenGeometry() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->geometry();
    }
    return QRect(0, 0, 800, 600);
}

// PM counts y upwards from the bottom of the screen, Qt downwards from the top. On a 1920 by 1080
// screen at the origin, left 100, bottom 200, right 700, top 800 becomes x 100, y 280, width 600,
// height 600.
QRect GlobalRectFromDesktop(const RECTL& rectangle) {
    const QRect screen = PrimaryScreenGeometry();
    return QRect(screen.x() + rectangle.xLeft, screen.y() + screen.height() - rectangle.yTop,
                 rectangle.xRight - rectangle.xLeft, rectangle.yTop - rectangle.yBottom);
}

// The inverse of GlobalRectFromDesktop: y 280 with height 600 on that screen gives top 800 and
// bottom 200 again.
RECTL DesktopRectFromGlobal(const QRect& global) {
    const QRect screen = PrimaryScreenGeometry();
    RECTL rectangle;
    rectangle.xLeft = global.x() - screen.x();
    rectangle.yTop = screen.y() + screen.height() - global.y();
    rectangle.xRight = rectangle.xLeft + global.width();
    rectangle.yBottom = rectangle.yTop - global.height();
    return rectangle;
}

} // namespace

HelpViewer::HelpViewer(std::shared_ptr<const HelpLibrary> helpLibrary, const std::string& title,
                       bool withPanelIds)
    : QWidget(nullptr, Qt::Window), library(std::move(helpLibrary)), showPanelIds(withPanelIds) {
    setWindowTitle(QString::fromStdString(title.empty() ? std::string("Hilfe") : title));

    backButton = new QPushButton(QStringLiteral("&Zurück"), this);
    auto* contentsButton = new QPushButton(QStringLiteral("&Inhalt"), this);
    searchField = new QLineEdit(this);
    searchField->setPlaceholderText(QStringLiteral("Suchbegriff"));
    searchField->setClearButtonEnabled(true);
    auto* searchButton = new QPushButton(QStringLiteral("&Suchen"), this);
    browser = new QTextBrowser(this);
    // The browser must not try to load "panel:" addresses itself; a click only emits
    // anchorClicked, and FollowLink picks the page.
    browser->setOpenLinks(false);
    backButton->setObjectName(QStringLiteral("helpBack"));
    contentsButton->setObjectName(QStringLiteral("helpContents"));
    searchField->setObjectName(QStringLiteral("helpSearch"));
    browser->setObjectName(QStringLiteral("helpText"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(backButton);
    bar->addWidget(contentsButton);
    bar->addStretch(1);
    bar->addWidget(searchField, 2);
    bar->addWidget(searchButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser, 1);

    connect(backButton, &QPushButton::clicked, this, [this] { GoBack(); });
    connect(contentsButton, &QPushButton::clicked, this, [this] { ShowContents(); });
    const auto search = [this] { ShowSearchResults(searchField->text().toStdString()); };
    connect(searchField, &QLineEdit::returnPressed, this, search);
    connect(searchButton, &QPushButton::clicked, this, search);
    connect(browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { FollowLink(url); });

    const auto shortcut = [this](QKeySequence keys, auto action) {
        auto* key = new QShortcut(keys, this);
        connect(key, &QShortcut::activated, this, action);
    };
    // Escape hides the window without touching the page or the history, so both are there when it
    // is shown again.
    shortcut(QKeySequence(Qt::Key_Escape), [this] { hide(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { GoBack(); });
    shortcut(QKeySequence(Qt::Key_F1), [this] { ShowPanel(HelpForHelpPanelId); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        searchField->setFocus(Qt::ShortcutFocusReason);
        searchField->selectAll();
    });

    const QRect screen = PrimaryScreenGeometry();
    resize(std::min(defaultWidth, screen.width()), std::min(defaultHeight, screen.height()));
    move(screen.center() - rect().center());
    backButton->setEnabled(false);
}

// The library's own panel wins; the built-in one stands in only for the help-for-help id. That id
// therefore always resolves, while others may give null.
const HelpPanel* HelpViewer::ResolvePanel(USHORT panelId) const {
    if (const HelpPanel* panel = library->FindPanel(panelId)) {
        return panel;
    }
    return panelId == HelpForHelpPanelId ? &BuiltInHelpForHelp() : nullptr;
}

bool HelpViewer::ShowPanel(USHORT panelId) {
    // Checked before navigating, so a missing panel changes neither the page nor the history, and
    // Display can rely on a panel page having its panel.
    if (ResolvePanel(panelId) == nullptr) {
        return false;
    }
    Navigate(HelpPage{HelpPageKind::Panel, panelId, {}});
    return true;
}

void HelpViewer::ShowContents(std::string_view note) {
    Navigate(HelpPage{HelpPageKind::Contents, 0, std::string(note)});
}

void HelpViewer::ShowSearchResults(std::string_view query) {
    // The query is stored in its simplified form, so "  Uhr " and "Uhr" count as the same page in
    // Navigate. A blank query leads to the contents.
    const QString trimmed =
        QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size())).simplified();
    if (trimmed.isEmpty()) {
        ShowContents();
        return;
    }
    Navigate(HelpPage{HelpPageKind::SearchResults, 0, trimmed.toStdString()});
}

void HelpViewer::FollowLink(const QUrl& url) {
    // Addresses of another form are ignored, and so is a panel that does not exist.
    if (const std::optional<USHORT> panelId = PanelFromHelpUrl(url.toString().toStdString())) {
        ShowPanel(*panelId);
    }
}

bool HelpViewer::GoBack() {
    if (history.empty()) {
        return false;
    }
    // Goes to Display directly, since Navigate would put the page being left into the history.
    // That page is dropped; there is no way forward again.
    current = std::move(history.back());
    history.pop_back();
    Display(current);
    return true;
}

void HelpViewer::BringToFront() {
    // A modal dialog blocks input to every window that is not its own; as the dialog's transient
    // window the viewer stays usable while the dialog is open.
    winId();
    if (QWindow* window = windowHandle()) {
        QWindow* modal = QGuiApplication::modalWindow();
        // Set anew each time: without a modal window the former parent is removed, and the viewer
        // never becomes its own parent.
        window->setTransientParent(modal != nullptr && modal != window ? modal : nullptr);
    }
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    if (rectangleSet) {
        ApplyDesktopRectangle(); // the window frame is known once the window is shown
    }
    raise();
    activateWindow();
}

void HelpViewer::SetDesktopRectangle(const RECTL& rectangle) {
    if (rectangle.xRight <= rectangle.xLeft || rectangle.yTop <= rectangle.yBottom) {
        return; // an empty rectangle leaves the window as it is
    }
    // Remembered as well as applied, so BringToFront can repeat the placement when the frame's
    // size is known.
    desktopRectangle = rectangle;
    rectangleSet = true;
    ApplyDesktopRectangle();
}

RECTL HelpViewer::DesktopRectangle() const {
    return DesktopRectFromGlobal(frameGeometry());
}

void HelpViewer::Navigate(HelpPage page) {
    // Compared before anything is moved. Showing panel 90 twice and then 91 leaves 90 in the
    // history once. Until the first page is shown, current holds no real page and must not get
    // into the history.
    const bool samePage = pageShown && page.kind == current.kind &&
                          page.panelId == current.panelId && page.text == current.text;
    if (pageShown && !samePage) {
        history.push_back(std::move(current));
    }
    pageShown = true;
    current = std::move(page);
    Display(current);
}

void HelpViewer::Display(const HelpPage& page) {
    switch (page.kind) {
    case HelpPageKind::Panel: {
        // Not null here: ShowPanel checked the id before the page was made, and the library is
        // constant, so pages from the history still resolve too.
        const HelpPanel* panel = ResolvePanel(page.panelId);
        pageHtml = RenderHelpPanel(*panel, showPanelIds,
                                   [this](USHORT id) { return ResolvePanel(id) != nullptr; });
        break;
    }
    case HelpPageKind::Contents:
        pageHtml = RenderHelpPanelList("Inhalt", page.text, AllPanels());
        break;
    case HelpPageKind::SearchResults: {
        // The search runs again on each display, as the page keeps only the query.
        const std::vector<const HelpPanel*> hits = SearchHelpPanels(AllPanels(), page.text);
        const std::string quoted = "„" + page.text + "“";
        pageHtml = RenderHelpPanelList(
            "Suche nach " + quoted,
            hits.empty() ? "Keine Hilfeseite enthält " + quoted + "." : std::string(), hits);
        break;
    }
    }
    browser->setHtml(QString::fromStdString(pageHtml));
    // Navigate and GoBack change the history before they call Display, so the button matches the
    // new state.
    backButton->setEnabled(CanGoBack());
}

std::vector<const HelpPanel*> HelpViewer::AllPanels() const {
    std::vector<const HelpPanel*> panels;
    for (const HelpPanel& panel : library->panels) {
        panels.push_back(&panel);
    }
    // The built-in help is listed last, and only when the library has no panel with that id, so
    // contents and search offer exactly one.
    if (library->FindPanel(HelpForHelpPanelId) == nullptr) {
        panels.push_back(&BuiltInHelpForHelp());
    }
    return panels;
}

void HelpViewer::ApplyDesktopRectangle() {
    // The rectangle is the outer one, frame included; Qt sizes and places the inside of it.
    const QRect outer = GlobalRectFromDesktop(desktopRectangle);
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    // The difference between the two is the frame. With a frame of 648 by 590 around an inside of
    // 640 by 560, an outer size of 600 by 600 leaves 592 by 570; the lower limit of 1 keeps the
    // size valid when the rectangle is smaller than the frame.
    if (frame != inside) {
        // Qt knows the window manager's frame (once the window has been shown).
        resize(std::max(1, outer.width() - (frame.width() - inside.width())),
               std::max(1, outer.height() - (frame.height() - inside.height())));
        // For a window, move() places the corner of the frame, so the outer corner is used
        // unchanged; setGeometry() below places the inside and needs the frame's extents added.
        move(outer.topLeft());
        return;
    }
    // Before that the window manager is asked for it, and the inside is placed within it.
    const FrameExtents extents = QueryFrameExtents(winId(), frameWaitMs).value_or(FrameExtents{});
    setGeometry(QRect(outer.left() + extents.left, outer.top() + extents.top,
                      std::max(1, outer.width() - extents.left - extents.right),
                      std::max(1, outer.height() - extents.top - extents.bottom)));
}
