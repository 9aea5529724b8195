// Notebooks: pages inserted, queried and turned, the notifications to the owner, page windows
// loaded as dialogs on the notebook, and both looks with pages of every control.
#include "ControlTestSupport.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs notebook controls through their BKM_ messages and checks page order, top page,
// notifications, page windows, layout and drawing. Pages are known by the id that insertion
// returns, and an id of 0 means a refused insertion or no such page. The early tests use bare
// pages through the fixture's helpers, while the later ones let BuildPages attach six page dialogs
// and run over both dialog templates. Dialogs use RecordingDialogProc, and page dialogs use
// PageProc, which passes everything except WM_COMMAND on to it.
class NotebookTest : public ControlTest {
protected:
    // The ASSERT_ macros need a function returning void, so a failed load is only reported here
    // and the caller gets the 0.
    HWND LoadNotebookDialog(ULONG id) {
        const HWND dialog =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDialogProc, 0, id, nullptr);
        EXPECT_NE(dialog, 0u);
        dialogs.push_back(dialog);
        return dialog;
    }

    // The reference page counts for BKA_NEXT and BKA_PREV, which place the new page beside it;
    // with BKA_FIRST and BKA_LAST it stays 0. The page flags travel in the low half of the second
    // parameter and the order in the high half.
    ULONG Insert(HWND book, USHORT order, ULONG reference = 0) {
        return LONGFROMMR(
            WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(reference),
                       MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE | BKA_STATUSTEXTON, order)));
    }

    // Here the order sits in the low half of the second parameter, unlike in Insert. BKA_NEXT and
    // BKA_PREV are taken relative to the reference page.
    ULONG Query(HWND book, USHORT order, ULONG reference = 0) {
        return LONGFROMMR(
            WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(reference), MPFROM2SHORT(order, 0)));
    }

    // The pages from first to last.
    std::vector<ULONG> Order(HWND book) {
        std::vector<ULONG> ids;
        // Asking for the page after the last one gives 0, which ends the walk. An empty notebook
        // gives 0 at once and so an empty list.
        for (ULONG id = Query(book, BKA_FIRST); id != 0; id = Query(book, BKA_NEXT, id)) {
            ids.push_back(id);
        }
        return ids;
    }

    std::string TabText(HWND book, ULONG page) {
        std::array<char, 64> text{};
        // The notebook writes through the pointer in this structure while the message is being
        // sent, so the local buffer lives long enough. It starts zero-filled, so a page without a
        // text reads as an empty string.
        BOOKTEXT bookText{text.data(), static_cast<ULONG>(text.size())};
        WinSendMsg(book, BKM_QUERYTABTEXT, MPFROMLONG(page), MPFROMP(&bookText));
        return text.data();
    }
};

TEST_F(NotebookTest, PagesGoWhereTheOrderSaysAndTheTopOneIsQueried) {
    const HWND dialog = LoadNotebookDialog(tabbedNotebookDialogId);
    const HWND book = WinWindowFromID(dialog, notebookControlId);
    ASSERT_NE(book, 0u);
    EXPECT_EQ(Query(book, BKA_TOP), 0u) << "an empty notebook has no top page";
    // The order grows step by step: a, then a b, then c a b, then c d a b with d after c, and
    // finally c d a e b with e before b.
    const ULONG a = Insert(book, BKA_FIRST);
    const ULONG b = Insert(book, BKA_LAST);
    const ULONG c = Insert(book, BKA_FIRST);
    const ULONG d = Insert(book, BKA_NEXT, c);
    const ULONG e = Insert(book, BKA_PREV, b);
    for (ULONG id : {a, b, c, d, e}) {
        EXPECT_NE(id, 0u);
    }
    EXPECT_EQ(Order(book), (std::vector<ULONG>{c, d, a, e, b}));
    EXPECT_EQ(Query(book, BKA_LAST), b);
    EXPECT_EQ(Query(book, BKA_PREV, c), 0u);
    EXPECT_EQ(Query(book, BKA_TOP), a) << "the first page inserted came on top";
    EXPECT_EQ(WinSendMsg(book, BKM_QUERYPAGECOUNT, 0, 0), 5u);

    EXPECT_EQ(Insert(book, BKA_NEXT, 9999), 0u) << "an unknown reference page";
    EXPECT_EQ(Insert(book, 0), 0u) << "no order";
    EXPECT_EQ(Insert(book, BKA_TOP), 0u) << "not an insertion order";

    EXPECT_TRUE(WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(e), 0));
    EXPECT_EQ(Query(book, BKA_TOP), e);
    // A refused turn must leave the top page as it was, so e is expected again.
    EXPECT_FALSE(WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(9999), 0));
    EXPECT_EQ(Query(book, BKA_TOP), e);

    EXPECT_TRUE(WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(e), MPFROMP("Schrift & Farbe")));
    EXPECT_EQ(TabText(book, e), "Schrift & Farbe");
    EXPECT_FALSE(WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(9999), MPFROMP("x")));

    // The page on top is the one deleted here. In the order c, d, a, e, b it is followed by b,
    // which has to take its place.
    EXPECT_TRUE(WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(e), MPFROMSHORT(BKA_SINGLE)));
    EXPECT_EQ(Query(book, BKA_TOP), b) << "the next page comes on top";
    EXPECT_EQ(Order(book), (std::vector<ULONG>{c, d, a, b}));
}

TEST_F(NotebookTest, TheOwnerHearsOfEveryChangeOfTheTopPage) {
    const HWND dialog = LoadNotebookDialog(spiralNotebookDialogId);
    const HWND book = WinWindowFromID(dialog, notebookControlId);
    struct Seen {
        USHORT code;
        ULONG before;
        ULONG now;
    };
    // A lambda that becomes a window procedure cannot capture anything, so the list has to be
    // static. It therefore outlives the test and is cleared before use.
    static std::vector<Seen> seen;
    seen.clear();
    // The new procedure notes the notebook's notifications and then hands every message to
    // RecordingDialogProc, so the usual recording goes on. The ids are copied out of the structure
    // during the message, so nothing depends on its memory afterwards.
    WinSubclassWindow(dialog, [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == notebookControlId) {
            const auto* notify = static_cast<const PAGESELECTNOTIFY*>(PVOIDFROMMP(mp2));
            EXPECT_EQ(notify->hwndBook, WinWindowFromID(hwnd, notebookControlId));
            seen.push_back(Seen{SHORT2FROMMP(mp1), notify->ulPageIdCur, notify->ulPageIdNew});
        }
        return RecordingDialogProc(hwnd, msg, mp1, mp2);
    });
    // The first page inserted into an empty notebook comes on top and is announced with 0 as the
    // page before. The second one goes behind it and leaves the top page alone, so it adds nothing
    // to the list.
    const ULONG first = Insert(book, BKA_FIRST);
    const ULONG second = Insert(book, BKA_LAST);
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(second), 0);
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(second), 0); // already on top: nothing
    WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(first), 0);
    struct Expected {
        USHORT code;
        ULONG before;
        ULONG now;
    };
    // Three changes of the top page give six entries, since a pending notification precedes each
    // selected one and carries the same two ids.
    const std::array expected{
        Expected{BKN_PAGESELECTEDPENDING, 0, first},      Expected{BKN_PAGESELECTED, 0, first},
        Expected{BKN_PAGESELECTEDPENDING, first, second}, Expected{BKN_PAGESELECTED, first, second},
        Expected{BKN_PAGESELECTEDPENDING, second, first}, Expected{BKN_PAGESELECTED, second, first},
    };
    // The loop indexes the recorded list by the length of the expected one, so a different length
    // has to end the test here.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].code, expected[i].code) << i;
        EXPECT_EQ(seen[i].before, expected[i].before) << i;
        EXPECT_EQ(seen[i].now, expected[i].now) << i;
    }
}

// A page procedure that counts the commands it gets.
int pageCommands = 0;

// Commands are counted and end here. The counter can therefore rise only if a message really
// reached this procedure.
MRESULT PageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        ++pageCommands;
        return 0;
    }
    return RecordingDialogProc(hwnd, msg, mp1, mp2);
}

// Builds the notebook as the settings notebook does: six pages, each a page dialog on the notebook.
std::vector<HWND> BuildPages(HWND book) {
    static constexpr std::array<const char*, 6> tabs{"Datum & Zeit", "Zeitzone",        "Anzeige",
                                                     "Feiertage",    "Schrift & Farbe", "Position"};
    // The tab sizes are fixed here because later checks build on them: 110 pixels of room at the
    // side, 25 on top, and the click positions on the second tab.
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(110, 25), MPFROMSHORT(BKA_MAJORTAB));
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(75, 25), MPFROMSHORT(BKA_MINORTAB));
    std::vector<HWND> pages;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The first page goes in with BKA_FIRST and the others with BKA_LAST, so the returned
        // vector has the order of the notebook and pages[1] belongs to the second tab.
        const ULONG id =
            LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, 0,
                                  MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE | BKA_STATUSTEXTON,
                                               i == 0 ? BKA_FIRST : BKA_LAST)));
        // The notebook is parent as well as owner, so the page's position is measured from the
        // notebook's lower left corner, like the page rectangle it is compared with.
        const HWND page = WinLoadDlg(book, book, PageProc, 0, allControlsPageId, nullptr);
        // This ties the dialog to the page id. From here on a query by that id finds the window,
        // and the notebook shows, hides and sizes it.
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(id), MPFROMHWND(page));
        WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(tabs[i]));
        WinSetOwner(page, book);
        pages.push_back(page);
    }
    return pages;
}

struct LookCase {
    const char* name;
    ULONG dialogId;
};

// Both templates hold the notebook under the same control id, so the tests can run the same steps
// on either.
constexpr std::array looks{LookCase{"spiral-bound, tabs on the right", spiralNotebookDialogId},
                           LookCase{"tabbed dialog, tabs on top", tabbedNotebookDialogId}};

TEST_F(NotebookTest, PageDialogsLiveOnTheNotebookAndKeepTheirProcedures) {
    for (const LookCase& look : looks) {
        const HWND dialog = LoadNotebookDialog(look.dialogId);
        const HWND book = WinWindowFromID(dialog, notebookControlId);
        const std::vector<HWND> pages = BuildPages(book);
        for (HWND page : pages) {
            ASSERT_NE(page, 0u) << look.name;
            EXPECT_EQ(WinQueryWindow(page, QW_PARENT), book) << look.name;
            EXPECT_EQ(WinQueryWindow(page, QW_OWNER), book) << look.name;
        }
        EXPECT_EQ(WinQueryWindow(book, QW_PARENT), dialog) << look.name;
        std::array<char, 8> className{};
        WinQueryClassName(book, static_cast<LONG>(className.size()), className.data());
        // The class has a numeric name and only two characters of it are compared, so every number
        // starting with 4 passes.
        EXPECT_EQ(std::string(className.data(), 2), "#4") << look.name;

        const ULONG top =
            LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
        const HWND topPage =
            HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), 0));
        EXPECT_EQ(topPage, pages.front()) << look.name;
        // The counter is shared by both looks and must start again at 0 for the count of 1 below
        // to hold.
        pageCommands = 0;
        WinSendMsg(topPage, WM_COMMAND, MPFROMSHORT(1), 0);
        EXPECT_EQ(pageCommands, 1) << look.name << ": the page keeps its procedure";

        // Only the top page shows, sized to the page area.
        RECTL area{};
        WinSendMsg(book, BKM_QUERYPAGERECT, MPFROMP(&area), 0);
        EXPECT_GT(area.xRight - area.xLeft, 200) << look.name;
        EXPECT_GT(area.yTop - area.yBottom, 150) << look.name;
        // Hidden pages must already have the size of the page area too, so that turning to one
        // needs no new layout. Only page 0, the first one inserted, may carry SWP_SHOW.
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SWP swp;
            WinQueryWindowPos(pages[i], &swp);
            EXPECT_EQ(swp.x, area.xLeft) << look.name;
            EXPECT_EQ(swp.y, area.yBottom) << look.name;
            EXPECT_EQ(swp.cx, area.xRight - area.xLeft) << look.name;
            EXPECT_EQ(swp.cy, area.yTop - area.yBottom) << look.name;
            EXPECT_EQ((swp.fl & SWP_SHOW) != 0, i == 0) << look.name << " page " << i;
        }

        // The notebook grows: the pages follow.
        SWP bookPos;
        WinQueryWindowPos(book, &bookPos);
        // With SWP_SIZE alone, the zeros for position and order are ignored. The 20 pixels added
        // to the width must reach the page area in full.
        WinSetWindowPos(book, 0, 0, 0, bookPos.cx + 20, bookPos.cy + 10, SWP_SIZE);
        RECTL grown{};
        WinSendMsg(book, BKM_QUERYPAGERECT, MPFROMP(&grown), 0);
        EXPECT_EQ(grown.xRight - grown.xLeft, area.xRight - area.xLeft + 20) << look.name;
        SWP pagePos;
        // Page 3 is not on top, so this shows that hidden pages follow the new size as well.
        WinQueryWindowPos(pages[3], &pagePos);
        EXPECT_EQ(pagePos.cy, grown.yTop - grown.yBottom) << look.name;
    }
}

TEST_F(NotebookTest, TheTabsStandWhereTheStyleSays) {
    for (const LookCase& look : looks) {
        const HWND dialog = LoadNotebookDialog(look.dialogId);
        const HWND book = WinWindowFromID(dialog, notebookControlId);
        BuildPages(book);
        SWP bookPos;
        WinQueryWindowPos(book, &bookPos);
        RECTL area{};
        WinSendMsg(book, BKM_QUERYPAGERECT, MPFROMP(&area), 0);
        if (look.dialogId == spiralNotebookDialogId) {
            // The right edge of the page area is measured from the notebook's left edge, so at
            // least 110 pixels must be left beyond it.
            EXPECT_LE(area.xRight, bookPos.cx - 110) << "room for the 110-pixel tabs on the right";
            EXPECT_GE(area.xLeft, 22) << "room for the binding";
        } else {
            // In Presentation Manager y grows upwards, so room on top means that yTop stays at
            // least 25 below the notebook's height.
            EXPECT_LE(area.yTop, bookPos.cy - 25) << "room for the 25-pixel tabs on top";
            EXPECT_GT(area.xRight, bookPos.cx - 20) << "no binding, no tabs at the side";
        }
    }
}

TEST_F(NotebookTest, AClickOnATabTurnsToItsPage) {
    struct ClickCase {
        ULONG dialogId;
        std::function<POINTL(const SWP& book)> secondTab; // in the notebook's coordinates
    };
    const std::array cases{
        // Tabs on the right, from the top down, each 25 high with a gap of 2.
        ClickCase{spiralNotebookDialogId,
                  [](const SWP& book) {
                      // The 27 skips the first tab, 25 high with its gap of 2, and the 12 goes
                      // about half way down the second. The point lies 51 pixels below the upper
                      // edge and 60 from the right, within the 110 pixels of the tabs.
                      return POINTL{book.cx - 60, book.cy - 4 - 8 - 27 - 12};
                  }},
        // Tabs on top, from the left; six do not fit at 110, so each gets an equal share.
        ClickCase{tabbedNotebookDialogId,
                  [](const SWP& book) {
                      // The point is 115 pixels from the left and 16 below the upper edge. It must
                      // fall in the second of six equal shares, so another notebook width or
                      // number of tabs can put it on a different tab.
                      return POINTL{4 + 75 + 36, book.cy - 4 - 12};
                  }},
    };
    for (const ClickCase& c : cases) {
        const HWND dialog = LoadNotebookDialog(c.dialogId);
        // A window counts as visible only if its parents are visible too, so the dialog must be
        // shown for the visibility checks below.
        WinShowWindow(dialog, TRUE);
        const HWND book = WinWindowFromID(dialog, notebookControlId);
        const std::vector<HWND> pages = BuildPages(book);
        // Inserting the first page has already caused a pair of notifications. They are dropped so
        // that only the pair from the click remains.
        Notifications().clear();
        SWP bookPos;
        WinQueryWindowPos(book, &bookPos);
        const POINTL at = c.secondTab(bookPos);
        ClickAt(book, at.x, at.y);
        const ULONG top =
            LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
        EXPECT_EQ(HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), 0)),
                  pages[1])
            << c.dialogId;
        EXPECT_TRUE(WinIsWindowVisible(pages[1])) << c.dialogId;
        EXPECT_FALSE(WinIsWindowVisible(pages[0])) << c.dialogId;
        EXPECT_EQ(CodesFrom(static_cast<USHORT>(notebookControlId)),
                  (std::vector<USHORT>{BKN_PAGESELECTEDPENDING, BKN_PAGESELECTED}))
            << c.dialogId;
    }
}

TEST_F(NotebookTest, BothLooksWithPagesOfEveryControlAreDrawn) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // pictures.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("kavoli-notebook-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    for (const LookCase& look : looks) {
        const HWND dialog = LoadNotebookDialog(look.dialogId);
        WinShowWindow(dialog, TRUE);
        const HWND book = WinWindowFromID(dialog, notebookControlId);
        const std::vector<HWND> pages = BuildPages(book);
        // Fill the pages' controls a little, as the pages do.
        for (HWND page : pages) {
            WinSendDlgItemMsg(page, simpleComboId, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING),
                              MPFROMP("Heiligabend"));
            // The list was empty before the insertion, so the new item has index 0.
            WinSendDlgItemMsg(page, simpleComboId, LM_SELECTITEM, MPFROMSHORT(0),
                              MPFROMSHORT(TRUE));
            // The upper limit comes first, so the range is 0 to 59.
            WinSendDlgItemMsg(page, spinId, SPBM_SETLIMITS, MPFROMLONG(59), MPFROMLONG(0));
            WinSendDlgItemMsg(page, radioBId, BM_SETCHECK, MPFROMSHORT(1), 0);
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const ULONG id = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0,
                                                   MPFROM2SHORT(i == 0 ? BKA_FIRST : BKA_LAST, 0)));
            WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(id), 0);
            // Outstanding messages are handled before the picture is taken, so that painting
            // caused by the turn can take place.
            DispatchPending();
            // Dialog id and index together give each of the twelve pictures its own name, so none
            // replaces another.
            const std::filesystem::path picture =
                directory / (std::to_string(look.dialogId) + "-" + std::to_string(i) + ".png");
            EXPECT_TRUE(WinSaveWindowImage(dialog, picture.c_str())) << look.name;
            // The size is only a rough sign that something was drawn; the picture's content is not
            // compared.
            EXPECT_GT(std::filesystem::file_size(picture), 1000u) << look.name;
        }
    }
    // Failed expectations do not end the test, so the pictures are removed after such a run as
    // well.
    std::filesystem::remove_all(directory);
}

} // namespace
