// The help viewer window of one help instance: one panel at a time, links between panels, Back,
// Contents and a search field. An ordinary top-level window that never blocks the message loop.
// Private to the help services.
#pragma once

#include "HelpLibrary.h"
#include "platform/pm/PmTypes.h"

#include <QUrl>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QPushButton;
class QTextBrowser;

enum class HelpPageKind { Panel, Contents, SearchResults };

struct HelpPage {
    HelpPageKind kind = HelpPageKind::Contents;
    USHORT panelId = 0; // Panel
    std::string text{}; // Contents: a note above the list; SearchResults: the query
};

class HelpViewer : public QWidget {
public:
    HelpViewer(std::shared_ptr<const HelpLibrary> library, const std::string& title,
               bool showPanelIds);

    // The panel of the library, or the viewer's own help-for-help for panel 0 when the library
    // has none; null when there is no such panel.
    const HelpPanel* ResolvePanel(USHORT panelId) const;

    // Go to a page; the page shown before is kept for Back. FALSE (nothing changes) for a panel
    // that does not exist.
    bool ShowPanel(USHORT panelId);
    void ShowContents(std::string_view note = {});
    void ShowSearchResults(std::string_view query);
    // A "panel:<id>" link of the page; other links are ignored.
    void FollowLink(const QUrl& url);
    // Back to the page before; FALSE when there is none.
    bool GoBack();
    bool CanGoBack() const { return !history.empty(); }

    // Shows the window, unminimised and in front; it stays usable while a modal dialog of the
    // program is open.
    void BringToFront();

    // The window's outer rectangle in PM desktop coordinates (lower-left origin, y upwards).
    void SetDesktopRectangle(const RECTL& rectangle);
    RECTL DesktopRectangle() const;

    // FALSE until the first page has been shown.
    bool HasPage() const { return pageShown; }
    const HelpPage& CurrentPage() const { return current; }
    const std::string& PageHtml() const { return pageHtml; }

private:
    void Navigate(HelpPage page);
    void Display(const HelpPage& page);
    std::vector<const HelpPanel*> AllPanels() const;
    void ApplyDesktopRectangle();

    std::shared_ptr<const HelpLibrary> library;
    bool showPanelIds = false;
    bool pageShown = false;
    HelpPage current{};
    std::vector<HelpPage> history{};
    std::string pageHtml{};
    bool rectangleSet = false;
    RECTL desktopRectangle{};

    // Children, owned by the window.
    QPushButton* backButton = nullptr;
    QLineEdit* searchField = nullptr;
    QTextBrowser* browser = nullptr;
};
