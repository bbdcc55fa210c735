// The windows an agent works in every day, opened as she opens them on a 1280x800 screen: each lies on the
// screen with its buttons in reach, and its captions and grid titles are whole.

#include "shell/modaldriver.h"
#include "shell/programfixture.h"

#include "data/taliasfile.h"

#include "ui/screenshot.h"
#include "ui/vlcomboedit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Searches all levels below `parent`. A null parent gives null and a recorded failure instead of a
// crash, so calls can be nested: the inner one finds a page, the outer one a button on it.
template <class T = QWidget>
T *childOf(QWidget *parent, const char *name)
{
    T *found = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The widget's own area in screen coordinates, without a window frame. Rectangles from different
// parents can be compared or intersected only in this common system.
QRect globalRect(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

/// What shows of `widget`: its rectangle cut by every widget around it in its window and by the screen's work area.
QRect shownPart(const QWidget *widget)
{
    // The walk ends at the window, which has no parent to be cut by. A window in the MDI area does
    // not count as one, so its widgets are cut by the MDI area and the main window too. A button
    // 80 wide at x 1240 on a work area ending at 1280 comes out 40 wide.
    QRect shown = globalRect(widget);
    for (const QWidget *outer = widget; !outer->isWindow(); outer = outer->parentWidget())
        shown &= globalRect(outer->parentWidget());
    return shown & widget->screen()->availableGeometry();
}

// Gives texts such as "80x24 at 10,20". expectInReach compares these texts rather than the
// rectangles, so a failure prints both sizes and places.
std::string describe(const QRect &rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y()).toStdString();
}

/// The window with its frame lies on the screen's work area.
void expectOnScreen(const QWidget *window)
{
    // The work area leaves out task bars and the like, and frameGeometry takes in the title bar,
    // so a title pushed off the top fails as well.
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry()))
        << "the window is " << describe(window->frameGeometry()) << ", the screen " << describe(area);
}

/// Each named button shows whole: nothing around it, no scrolled area and no screen edge cuts it.
void expectInReach(QWidget *window, std::initializer_list<const char *> buttons)
{
    for (const char *name : buttons) {
        auto *button = childOf<QAbstractButton>(window, name);
        // childOf has already recorded the failure; going on lets the remaining buttons be
        // checked.
        if (!button)
            continue;
        // Checked apart from the rectangle, because a hidden button still has a geometry that may
        // lie wholly inside its window.
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_EQ(describe(shownPart(button)), describe(globalRect(button))) << name << " is cut";
    }
}

// The ampersand marks the shortcut letter and is not drawn, so "&Name" has to be measured as
// "Name". Left in, it would ask for more width than the label needs.
QString plainCaption(QString text)
{
    return text.remove(u'&');
}

/// Each visible caption of `page` (a label of one line) is at least as wide and as high as its text.
void expectCaptionsWhole(QWidget *page)
{
    for (QLabel *label : page->findChildren<QLabel *>()) {
        const QString text = plainCaption(label->text());
        // Wrapped and rich texts are not laid out as one plain line, so the width of their raw
        // text says nothing about whether they fit. Hidden pages are passed over too, which is why
        // callers bring a page to the front first.
        if (!label->isVisible() || text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
            continue;
        const QFontMetrics metrics(label->font());
        // The contents rectangle leaves out the label's frame and margins, where no text is drawn.
        const QRect room = label->contentsRect();
        EXPECT_GE(room.width(), metrics.horizontalAdvance(text)) << "\"" << text.toStdString() << "\" is cut";
        EXPECT_GE(room.height(), metrics.height()) << "\"" << text.toStdString() << "\" is squashed";
    }
}

/// Each visible edit and list of `page` is as high as it needs to show a line.
void expectFieldsWhole(QWidget *page)
{
    for (QWidget *field : page->findChildren<QWidget *>()) {
        // The line edit inside an editable combo box is skipped: the combo box around it is
        // measured itself, and its inner edit is naturally lower than an edit standing alone.
        if (!field->isVisible() || !(qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field))
            || qobject_cast<QComboBox *>(field->parentWidget()))
            continue;
        EXPECT_GE(field->height(), field->minimumSizeHint().height()) << field->objectName().toStdString() << " is squashed";
    }
}

/// Each visible column of the grid is as wide as its title.
void expectColumnTitlesWhole(const QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The style keeps this margin on both sides of a title, so it counts twice.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < header->count(); ++column) {
        // Title, hidden state and size all go by the logical column number, so the check still
        // pairs them rightly when columns are shown in another order.
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        if (header->isSectionHidden(column) || title.isEmpty())
            continue;
        EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(title) + margins)
            << "\"" << title.toStdString() << "\" is cut";
    }
}

/// The relative luminance of a colour, as the contrast of text is measured.
double luminance(const QColor &colour)
{
    // Undoes the sRGB curve, since light adds up linearly while stored channel values do not. 0
    // stays 0 and 1 stays 1; the small values follow a straight line and the rest a power. The
    // weights below add up to 1, so white has luminance 1.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The order of the two colours does not matter. Equal colours give 1, and black with white gives
// 1.05 / 0.05 = 21, the greatest value possible.
double contrast(const QColor &one, const QColor &other)
{
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

/// The contrast of the caption's text with what is drawn behind it, at its lightest.
double captionContrast(QLabel *caption)
{
    QWidget *band = caption->parentWidget();
    // The caption is hidden while its parent is drawn, so that the picture holds the band alone
    // and the letters are not measured against themselves. It must be shown again before
    // returning, as the caller goes on to take a screenshot.
    caption->setVisible(false);
    const QImage behind = band->grab().toImage();
    caption->setVisible(true);
    // In the parent's coordinates, which are also those of the picture. The area is one line of
    // text from the top left of the contents, not the whole label, so band parts with no text over
    // them do not count.
    const QRect text(caption->geometry().topLeft() + caption->contentsRect().topLeft(),
                     QSize(caption->fontMetrics().horizontalAdvance(caption->text()), caption->fontMetrics().height()));
    const QColor ink = caption->palette().color(caption->foregroundRole());
    // Starts at the greatest ratio contrast can give, so the samples can only lower it. The worst
    // point decides, which matters on a band with a gradient; every second pixel each way is
    // enough to follow one.
    double least = 21;
    for (int y = text.top(); y <= text.bottom(); y += 2)
        for (int x = text.left(); x <= text.right(); x += 2)
            least = std::min(least, contrast(ink, behind.pixelColor(x, y)));
    return least;
}

} // namespace

// Opens the program's windows by the steps a user takes and hands them to the checks above. The
// helpers build on each other: newRescard goes through newClient, and newReservation needs the
// card that newRescard gave. The tests log in before calling them. Windows are found by object
// name among the visible MDI windows, and a helper that finds none gives null, so callers assert
// the result before measuring.
class WindowFitTest : public ProgramFixture
{
protected:
    /// The open window `name` of the MDI area.
    QWidget *mdiWindow(const char *name) const
    {
        // Hidden windows of the same name are passed over. Finding none is not recorded as a
        // failure, because the callers ask again and again while they wait for a window to open.
        for (QMdiSubWindow *sub : main->MdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String(name) && sub->widget()->isVisible())
                return sub->widget();
        return nullptr;
    }

    /// The manager window with the tab of `frameName` in front, as the Windows menu's `item` brings it.
    QWidget *managerFrame(const char *item, const char *frameName)
    {
        main->MenuItem(QLatin1String(item))->trigger();
        QWidget *frame = nullptr;
        // The frame is looked up afresh on each try, as it may not exist until the menu item has
        // done its work. After a timeout the failure is recorded, and the result may be null or a
        // frame that is still hidden.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            frame = main->MdiArea()->findChild<QWidget *>(QLatin1String(frameName));
            return frame && frame->isVisible();
        }));
        // Lets pending layout work run, so that callers measure final sizes.
        QCoreApplication::processEvents();
        return frame;
    }

    /// File > New > Leisure Profile, through the quick entry: the client's profile window.
    QWidget *newClient()
    {
        main->MenuItem(QStringLiteral("IndividualProfile1"))->trigger();
        QWidget *quick = nullptr;
        // The lambda stores what it finds, so `quick` is set as soon as the wait succeeds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (quick = mdiWindow("fmProfQuickEntryDSP")) != nullptr; }));
        QTest::keyClicks(childOf<QLineEdit>(quick, "edLastName"), QStringLiteral("Duval"));
        QTest::keyClicks(childOf<QLineEdit>(quick, "edFirstName"), QStringLiteral("Claire"));
        auto *next = childOf<QPushButton>(quick, "btnNextOK");
        // The quick entry takes two presses of the same button, which serves for both Next and OK,
        // before the profile window is waited for.
        next->click();
        next->click();
        QWidget *profile = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (profile = mdiWindow("fmProfileDSP")) != nullptr; }));
        return profile;
    }

    /// The client profile's Res Cards tab, Add: a new res card.
    QWidget *newRescard()
    {
        QWidget *profile = newClient();
        if (!profile)
            return nullptr;
        // The tab is found by its caption, with the shortcut mark removed, in whichever tab widget
        // of the profile carries it.
        for (QTabWidget *tabs : profile->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).remove(u'&') == u"Res Cards")
                    tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // The tab has to be in front before its Add button is used. The card is looked up without
        // a wait, so null comes back if it is not open once the click returns.
        childOf<QPushButton>(childOf(profile, "frProfResCardsDSP"), "btnAdd")->click();
        return mdiWindow("fmRescard");
    }

    /// What a booking needs of the agency beyond the first start's database: travel types of each category,
    /// the main office with its invoice defaults, an agent and a vendor.
    void seedBookingAgency()
    {
        // Place decides the number: "Air" is 1 and "Cruise" is 4. Both the vendor link at the end
        // and the categories the booking offers depend on this order.
        const char *categories[] = {"Air", "Hotel", "Car", "Cruise", "Tour", "Rail", "Transportation", "Insurance",
                                    "Serv Fee", "Other"};
        for (int n = 1; n <= 10; ++n) {
            const QVariantMap values{{QStringLiteral("No"), n}, {QStringLiteral("Name"), QLatin1String(categories[n - 1])}};
            run(QStringLiteral("update or insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (:No, "
                               ":Name) matching (TRAVELCATEGORYNO)"),
                values);
            // Binds the same two values again: each travel type gets the number, sort place and
            // name of its category, so there is exactly one default type per category. "matching"
            // updates a row that already has the number, which keeps the seeding repeatable.
            run(QStringLiteral("update or insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, "
                               "PRINTIND, ISDEFAULT, SORTNO, AGENCY_LINKNO) values (:No, :No, :Name, 'N', 'Y', :No, 1) "
                               "matching (TRAVELTYPENO)"),
                values);
        }
        run(QStringLiteral("update or insert into BRANCH (BRANCHNO, NAME, BRANCHID, SORTNO, ISACTIVE, "
                           "SALESINVOICENEXTNO, REFUNDINVOICENEXTNO, VOUCHERINVOICENEXTNO, KSPINVOICENEXTNO, "
                           "KSPREFUNDINVOICENEXTNO, AGENCY_LINKNO) values (0, 'Main Office', 'MAIN', 1, 'N', 1, 1, 1, "
                           "1, 1, 1) matching (BRANCHNO)"));
        // This insert draws a new key from the generator, so "matching" could not find an earlier
        // row; the count keeps a second set of defaults from being added.
        if (valueOf(QStringLiteral("select count(*) from ITININVDEFAULTS")).toInt() == 0)
            run(QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, INVLANGUAGE, "
                               "TRIPPROPFORMAT, ITINFORMAT, INVINCLUDESUMM, INVPREVBEFOREPRINT, INVPRINTGRAPHICS, "
                               "INVPRINTSFASLINE, TRIPSTMTINCUNAPPBAL, TRIPSTMTINCUNAPPVOUCH, ITINPRINTGRAPHICS, "
                               "ITINPRINTSFASLINE, ITINHIDEVENNAME, ITINHIDERESTOTALS, RCPTINCREMINVOUCH, "
                               "RCPTINCREMINPAYMENT, INVSERVICEFEELABEL, ITINSERVICEFEELABEL) values "
                               "(gen_id(ITININVDEFNO_GEN, 1), 0, 1, 1, 1, 1, 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', "
                               "'N', 'N', 'N', 'N', 'Agency Fee', 'Agency Fee')"));
        // The profiles a name search lists are numbered beyond the built-in ones.
        if (valueOf(QStringLiteral("select gen_id(PROFILENO_GENERATOR, 0) from RDB$DATABASE")).toLongLong() < 100)
            run(QStringLiteral("alter sequence PROFILENO_GENERATOR restart with 100"));
        // The names matter: the invoice test types "AGENT" and "AIR" to pick these two profiles.
        // They are added after the sequence has been raised.
        addProfile(QStringLiteral("A"), QStringLiteral("AGENT/ANNA"), QString());
        const qint64 vendor = addProfile(QStringLiteral("V"), QStringLiteral("AIR FRANCE"), QString());
        // Category 1 is Air, the one the invoice test chooses for its reservation, so the vendor
        // belongs to the category it is searched under.
        run(QStringLiteral("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values "
                           "(:Vendor, 1, 1)"),
            {{QStringLiteral("Vendor"), vendor}});
    }

    /// Types the start of a name into a profile search edit and takes the match it drops down.
    static void pickProfile(QLineEdit *edit, const QString &start)
    {
        // The edits are found as plain QLineEdits; the cast gives the type that has the drop-down
        // list, and fails the test if the named widget is of another kind.
        auto *search = qobject_cast<TVLBaseComboEdit *>(edit);
        ASSERT_NE(search, nullptr);
        search->setFocus();
        // The selection makes the typed text replace what the edit already holds instead of being
        // added to it.
        search->selectAll();
        QTest::keyClicks(search, start);
        // Leaving the edit with Tab sets off the search. Return is pressed only if a list is then
        // up; otherwise the edit is left as Tab made it.
        QTest::keyClick(search, Qt::Key_Tab);
        if (search->List() && search->List()->isVisible())
            QTest::keyClick(search->List(), Qt::Key_Return);
    }

    /// The res card's Reservations tab, Add: the reservation editor.
    QWidget *newReservation(QWidget *rescard)
    {
        childOf<QPushButton>(childOf(rescard, "frResReservations"), "btnAdd")->click();
        QWidget *reservation = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (reservation = mdiWindow("fmReservation")) != nullptr; }));
        // The editor is measured right after this, so its layout has to have run.
        QCoreApplication::processEvents();
        return reservation;
    }
};

TEST_F(WindowFitTest, the_login_dialog_shows_the_whole_alias_path_with_its_buttons_on_the_screen)
{
    // The program's own database, and an alias whose path is longer than any screen: that one shows as far as
    // the screen has room, whole in its hint.
    const QString longPath = QStringLiteral("/srv/agency/") + QString(40, u'x').replace(u'x', QStringLiteral("shared/"))
                             + QStringLiteral("kestrovane.fdb");
    // Added before the login runs, so the dialog can offer it. Its path has 12 + 40 * 7 + 14 = 306
    // characters: the start, forty times "shared/", and the file name.
    ASSERT_TRUE(TAliasFile(false, adtIB).AddAlias(QStringLiteral("Branch Office"), longPath, true, 3050));
    const struct
    {
        const char *alias;
        QString path;
        bool whole;
    } cases[] = {{"Kestrovane", databasePath(), true}, {"Branch Office", longPath, false}};
    bool shown = false;
    // The dialog blocks RunInitialLogin, so the checks are set up beforehand, and the zero timer
    // moves them into the dialog's own event loop, where it can be exposed and resized.
    main->SetOnLoginDialogReady([&](TfmLogin &dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            // Should the dialog be offered again after the cancel below, it is just cancelled, so
            // the checks run once and the login comes to an end.
            if (shown) {
                dialog.btnCancel()->click();
                return;
            }
            shown = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            for (const auto &c : cases) {
                SCOPED_TRACE(c.alias);
                dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText(QLatin1String(c.alias)));
                // The dialog takes its new width once its layout has run.
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    return dialog.screen()->availableGeometry().contains(dialog.frameGeometry())
                           && dialog.edPath()->width() >= dialog.edPath()->minimumWidth();
                })) << "the dialog settles on the screen";
                QLineEdit *path = dialog.edPath();
                ASSERT_EQ(path->text(), c.path);
                // The hint carries the full path for both aliases, whether or not the edit has
                // room for it.
                EXPECT_EQ(path->toolTip(), c.path);
                expectOnScreen(&dialog);
                expectInReach(&dialog, {"btnOk", "btnCancel"});
                expectCaptionsWhole(&dialog);
                // A line edit keeps its frame and two pixels each side of the text.
                const int frame = path->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, path);
                const QMargins margins = path->textMargins();
                // What is left for the text. An edit 300 wide with a frame of 2 and no margins has
                // 300 - 4 - 4 = 292 pixels.
                const int room = path->width() - 2 * frame - 4 - margins.left() - margins.right();
                // Compares two truths, so it works both ways: the program's own path must fit, and
                // the long one must not, which proves that the dialog stopped growing at the
                // screen.
                EXPECT_EQ(room >= path->fontMetrics().horizontalAdvance(path->text()), c.whole)
                    << "the alias path " << path->text().toStdString() << " has " << room << " pixels";
                if (c.whole)
                    saveScreenshot(&dialog, QStringLiteral("login"));
            }
            dialog.btnCancel()->click();
        });
    });
    main->RunInitialLogin();
    // Without this the test would pass if the dialog had not come up at all.
    EXPECT_TRUE(shown);
}

TEST_F(WindowFitTest, the_profile_level_2_and_3_dialogs_fit_the_screen_on_every_tab_with_their_buttons_in_reach)
{
    // One dialog per level: the page that holds its opener, the button, the picture's name and how
    // many tabs must be visible.
    const struct
    {
        const char *level;
        const char *opener;
        const char *screenshot;
        int tabs;
    } dialogs[] = {
        {"tsLevel2", "btnFilterL2", "profile_query_level_2", 8},
        {"tsLevel3", "btnAddFilter", "profile_query_level_3", 10},
    };
    logInFirstTime();
    QWidget *frame = managerFrame("Profile1", "frProfileManager");
    ASSERT_NE(frame, nullptr);
    auto *levels = childOf<QTabWidget>(frame, "pcFilterLevels");
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.level);
        levels->setCurrentWidget(childOf(frame, d.level));
        QStringList tabsSeen;
        // Set up before the click on the opener, because that click does not return while the
        // dialog is open. The list of tabs is filled meanwhile and read afterwards.
        whenModal<QDialog>([&](QDialog *dialog) {
            auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("pcTabs"));
            ASSERT_NE(tabs, nullptr);
            saveScreenshot(dialog, QLatin1String(d.screenshot));
            for (int index = 0; index < tabs->count(); ++index) {
                // Hidden tabs are neither measured nor counted in the expected 8 and 10.
                if (!tabs->isTabVisible(index))
                    continue;
                SCOPED_TRACE(tabs->tabText(index).toStdString());
                tabsSeen << tabs->tabText(index);
                tabs->setCurrentIndex(index);
                // A newly shown page may ask for more room, so the layout runs before the window
                // and its buttons are measured.
                QCoreApplication::processEvents();
                expectOnScreen(dialog);
                expectInReach(dialog, {"btnOk", "btnCancel", "btnReset"});
            }
            // Closing the dialog is what lets the opener's click return and the loop go on to the
            // next level.
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        });
        childOf<QPushButton>(frame, d.opener)->click();
        // Also fails when the dialog did not open, since the list is then empty.
        EXPECT_EQ(tabsSeen.size(), d.tabs) << tabsSeen.join(u',').toStdString();
    }
}

TEST_F(WindowFitTest, the_reservation_editor_shows_its_ok_and_cancel_without_scrolling)
{
    logInFirstTime();
    QWidget *rescard = newRescard();
    ASSERT_NE(rescard, nullptr);
    QWidget *reservation = newReservation(rescard);
    ASSERT_NE(reservation, nullptr);
    // shownPart cuts at the viewport of a scroll area as well, so a button that had to be scrolled
    // to would come out short or empty here.
    expectInReach(reservation, {"bOK", "bCancel"});
    expectCaptionsWhole(childOf(reservation, "gbReservation"));
    saveScreenshot(main.get(), QStringLiteral("reservation_editor"));
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(WindowFitTest, the_invoice_form_shows_its_grid_titles_whole_and_its_buttons_on_the_screen)
{
    // The booking needs these rows, so they are in place before the program logs in and its
    // windows read them.
    seedBookingAgency();
    logInFirstTime();
    QWidget *rescard = newRescard();
    ASSERT_NE(rescard, nullptr);
    pickProfile(childOf<QLineEdit>(rescard, "cbAgent"), QStringLiteral("AGENT"));
    auto *branch = childOf<QComboBox>(rescard, "edBranchNo");
    branch->setCurrentIndex(branch->findText(QStringLiteral("[0] Main Office")));
    // Setting the index in code does not emit activated, which Qt sends when a user picks an
    // entry. It is emitted by hand here, and for the category below, so the form reacts as it
    // would to a real choice.
    emit branch->activated(branch->currentIndex());
    QWidget *reservation = newReservation(rescard);
    ASSERT_NE(reservation, nullptr);
    auto *category = childOf<QComboBox>(reservation, "cbTravelCat");
    category->setCurrentIndex(category->findText(QStringLiteral("Air")));
    emit category->activated(category->currentIndex());
    pickProfile(childOf<QLineEdit>(reservation, "vlVendor"), QStringLiteral("AIR"));
    childOf<QPushButton>(reservation, "bOK")->click();
    // The res card shows again in a window of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (rescard = mdiWindow("fmRescard")) != nullptr; }));
    childOf<QPushButton>(rescard, "btnApply")->click();
    // Stops here if the booking raised an error, since the invoice would then be opened on a card
    // that is not in order.
    ASSERT_EQ(messages.errors, QStringList());

    bool shown = false;
    // Set up before the invoice button is clicked, as the form holds that click until it is
    // closed. It asks for a plain QWidget and checks the name, so another modal window in its
    // place is reported by name.
    whenModal<QWidget>([&](QWidget *invoice) {
        shown = true;
        EXPECT_EQ(invoice->objectName(), QStringLiteral("fmInvoice"));
        expectOnScreen(invoice);
        expectInReach(invoice, {"btnSettings", "btnPreview", "btnGenerate", "btnClose"});
        expectColumnTitlesWhole(childOf<QTableView>(invoice, "gReservation"));
        saveScreenshot(invoice, QStringLiteral("invoice_form"));
        childOf<QPushButton>(invoice, "btnClose")->click();
    });
    childOf<QToolButton>(rescard, "btnInvoice")->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(WindowFitTest, the_inventory_window_keeps_its_header_rows_whole_for_a_cruise)
{
    logInFirstTime();
    main->MenuItem(QStringLiteral("Inventory1"))->trigger();
    QWidget *inventory = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (inventory = mdiWindow("fmInventory")) != nullptr; }));
    QCoreApplication::processEvents();
    // The test picks no category itself: Cruise has to be the one the window opens with, as the
    // header rows measured below depend on it.
    EXPECT_EQ(childOf<QComboBox>(inventory, "cbTravelCategory")->currentText(), QStringLiteral("Cruise"));
    expectInReach(inventory, {"btnOK", "btnCancel", "btnApply"});
    // The general page and the detail pages are checked apart, so that a failure names the part it
    // lies in. Pages that are not in front are skipped by the checks, as their widgets are not
    // visible.
    for (const char *page : {"tsGeneral", "pcDetail"}) {
        SCOPED_TRACE(page);
        expectCaptionsWhole(childOf(inventory, page));
        expectFieldsWhole(childOf(inventory, page));
    }
    expectColumnTitlesWhole(childOf<QTableView>(inventory, "grDetails"));
    saveScreenshot(main.get(), QStringLiteral("inventory_window"));
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(WindowFitTest, the_res_card_and_inventory_manager_captions_stand_out_from_their_band)
{
    logInFirstTime();
    const struct
    {
        const char *item;
        const char *frame;
    } managers[] = {{"ResCard1", "frRescardManager"}, {"InventoryManager1", "frInventoryManager"},
                    {"Profile1", "frProfileManager"}, {"Activity1", "frActivityManager"}};
    // The managers are brought to the front one after another in the same main window, so each is
    // measured and photographed while its own tab is in view.
    for (const auto &manager : managers) {
        SCOPED_TRACE(manager.frame);
        QWidget *frame = managerFrame(manager.item, manager.frame);
        ASSERT_NE(frame, nullptr);
        auto *caption = childOf<QLabel>(frame, "lblHeader");
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->text().isEmpty());
        // 4.5 is the least ratio the WCAG guidelines accept for text of normal size. White on a
        // band of luminance 0.2 gives 1.05 / 0.25 = 4.2 and would fail; at 0.18 it gives about
        // 4.57 and passes.
        EXPECT_GE(captionContrast(caption), 4.5) << caption->text().toStdString();
        saveScreenshot(childOf(frame, "bgHeader"), QStringLiteral("caption_%1").arg(QLatin1String(manager.frame)));
    }
}
