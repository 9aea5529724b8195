// The viewer: links between panels, Back, Contents, search, and staying usable while a modal
// dialog is open.
#include "HelpTestSupport.h"
#include "HelpViewer.h"

#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>

namespace {

// Builds the viewer directly on a three-panel library, without a help instance, so the results do
// not depend on the project's help text.
class HelpViewerTest : public HelpTest {
public:
    void SetUp() override {
        HelpTest::SetUp();
        viewer = std::make_unique<HelpViewer>(
            std::make_shared<const HelpLibrary>(ParseHelpLibrary(libraryText)), "Kavoli", false);
    }
    // The viewer is destroyed while the message queue still exists.
    void TearDown() override {
        viewer.reset();
        HelpTest::TearDown();
    }

    // Panel 90 links to 111 with a label and to 94 without one, 94 links back to 90, and 111 links
    // nowhere.
    static constexpr std::string_view libraryText =
        ":panel 90 Die Uhr\nSiehe [[111|Anzeige]] und [[94]].\n"
        ":panel 94 Mondphasen\nZurück zur [[90|Uhr]]. Größe und Straße.\n"
        ":panel 111 Anzeige\nDie %-Codes.\n";

    std::unique_ptr<HelpViewer> viewer;
};

// The history grows 90, 111, Contents, and GoBack walks it in reverse until it returns false on
// 90.
TEST_F(HelpViewerTest, FollowsLinksAndGoesBack) {
    EXPECT_FALSE(viewer->CanGoBack());
    ASSERT_TRUE(viewer->ShowPanel(90));
    EXPECT_NE(viewer->PageHtml().find("href=\"panel:111\""), std::string::npos);
    viewer->FollowLink(QUrl(QStringLiteral("panel:111")));
    EXPECT_EQ(viewer->CurrentPage().panelId, 111);
    viewer->FollowLink(QUrl(QStringLiteral("https://example.org/")));
    viewer->FollowLink(QUrl(QStringLiteral("panel:4711")));
    EXPECT_EQ(viewer->CurrentPage().panelId, 111); // links that lead nowhere change nothing
    viewer->ShowContents();
    EXPECT_EQ(viewer->CurrentPage().kind, HelpPageKind::Contents);
    EXPECT_NE(viewer->PageHtml().find("Hilfe zur Hilfe"), std::string::npos); // the viewer's own

    ASSERT_TRUE(viewer->GoBack());
    EXPECT_EQ(viewer->CurrentPage().panelId, 111);
    ASSERT_TRUE(viewer->GoBack());
    EXPECT_EQ(viewer->CurrentPage().panelId, 90);
    EXPECT_FALSE(viewer->GoBack());
    EXPECT_FALSE(viewer->findChild<QPushButton*>(QStringLiteral("helpBack"))->isEnabled());

    // Asking for the page already shown adds nothing to go back to.
    viewer->ShowPanel(90);
    EXPECT_FALSE(viewer->CanGoBack());
}

TEST_F(HelpViewerTest, SearchFindsWordsWithoutRegardToCase) {
    // The message quotes the word without the blanks around it, so the input is trimmed before the
    // search.
    viewer->ShowSearchResults("  Sonnenfinsternis ");
    EXPECT_EQ(viewer->CurrentPage().kind, HelpPageKind::SearchResults);
    EXPECT_NE(viewer->PageHtml().find("Keine Hilfeseite enthält „Sonnenfinsternis“."),
              std::string::npos);

    // Matches "Größe" in panel 94, so ignoring case must work for Ö as well as for ASCII letters.
    viewer->ShowSearchResults("GRÖßE");
    EXPECT_NE(viewer->PageHtml().find("href=\"panel:94\""), std::string::npos);
    EXPECT_EQ(viewer->PageHtml().find("href=\"panel:90\""), std::string::npos);

    // Panel 90 has the word only in its title, panel 94 in the label of its link.
    viewer->ShowSearchResults("UHR"); // a title counts
    EXPECT_NE(viewer->PageHtml().find("href=\"panel:90\""), std::string::npos);
    EXPECT_NE(viewer->PageHtml().find("href=\"panel:94\""), std::string::npos);

    viewer->ShowSearchResults("   ");
    EXPECT_EQ(viewer->CurrentPage().kind, HelpPageKind::Contents);
}

// Counts the blocking of a window by a modal one.
class BlockWatcher : public QObject {
public:
    // Holds the latest state, not a count: an unblock after a block sets it back to false.
    bool blocked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) {
            blocked = true;
        } else if (event->type() == QEvent::WindowUnblocked) {
            blocked = false;
        }
        // The base class returns false, so the watched window still receives the event.
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(HelpViewerTest, StaysUsableWhileAModalDialogIsOpen) {
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // Without a window that is really modal the checks below would prove nothing.
    ASSERT_EQ(QGuiApplication::modalWindow(), modal.windowHandle());

    BlockWatcher watcher;
    // winId() forces the native window into existence. Before that windowHandle() may be null, and
    // the watcher has to be installed before the viewer is first shown.
    viewer->winId();
    viewer->windowHandle()->installEventFilter(&watcher);
    viewer->ShowPanel(90);
    viewer->BringToFront();
    QApplication::processEvents();
    EXPECT_FALSE(watcher.blocked);
    // The viewer hangs on the modal dialog as its transient parent. BringToFront sets this link
    // anew on each call here, so the second call clears it once the dialog is hidden.
    EXPECT_EQ(viewer->windowHandle()->transientParent(), modal.windowHandle());

    modal.hide();
    viewer->BringToFront();
    EXPECT_EQ(viewer->windowHandle()->transientParent(), nullptr);
}

} // namespace
