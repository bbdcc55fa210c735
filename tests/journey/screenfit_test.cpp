/*
 * Builds small windows with known faults and compares what ScreenFit reports with the widgets each
 * case names. Two tests call the static check directly on windows already shown, one on free
 * windows and one on an MDI sub-window. The other two install watch before anything is shown,
 * drive dialogs and tabs through the event loop and read the result with takeFailures. Because
 * that reading also empties the list, the order of showing, turning the loop and taking matters.
 * The expected faults depend on pixel sizes, so the table of cases first asserts the screen's
 * size.
 */
#include "screenfit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

using journey::ScreenFit;
using journey::ScreenFitFailure;

// Failures show texts as texts.
void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

// The primary screen without the space the desktop reserves for panels, in device-independent
// pixels.
QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A dialog as the program builds one: a caption and an edit in a form, OK and Cancel below.
std::unique_ptr<QDialog> formDialog(const QString &name)
{
    // The caller owns the dialog, and through it whatever the layouts below hold.
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(name);
    auto *form = new QFormLayout;
    auto *edit = new QLineEdit;
    auto *caption = new QLabel(QStringLiteral("&Confirmation Number"));
    caption->setObjectName(QStringLiteral("lbConfirmation"));
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The button box creates its buttons without object names; the expected lists name them, so
    // they are set here.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // The column is the dialog's layout before the form joins it, so adding the form and the
    // buttons makes their widgets children of the dialog.
    auto *column = new QVBoxLayout(dialog.get());
    column->addLayout(form);
    column->addWidget(buttons);
    return dialog;
}

// A grid of six columns whose captions are titles of a res card's reservations.
QTableView *grid(QWidget *parent, int width)
{
    // Model and view are both children of parent and die with it; the returned pointer must not be
    // deleted by the caller.
    auto *model = new QStandardItemModel(2, 6, parent);
    // The order counts: the cases resize sections 0 and 1, which are "Select" and "Confirmation
    // Number".
    const QStringList captions{QStringLiteral("Select"),      QStringLiteral("Confirmation Number"),
                               QStringLiteral("Depart Date"), QStringLiteral("Vendor"),
                               QStringLiteral("Category"),    QStringLiteral("Status")};
    model->setHorizontalHeaderLabels(captions);
    auto *view = new QTableView(parent);
    view->setObjectName(QStringLiteral("gReservations"));
    view->setModel(model);
    // A fixed width decides whether the grid has room for its captions, whatever layout the grid
    // is put in.
    view->setFixedWidth(width);
    return view;
}

// Keeps order and duplicates, so a grid with two cut captions gives its name twice.
QStringList failingWidgets(const QList<ScreenFitFailure> &failures)
{
    QStringList widgets;
    for (const ScreenFitFailure &failure : failures)
        widgets << failure.widget;
    return widgets;
}

QString described(const QList<ScreenFitFailure> &failures)
{
    QStringList texts;
    for (const ScreenFitFailure &failure : failures)
        texts << failure.toString();
    return texts.join(u'\n');
}

// The assertion makes this return void, and its failure leaves only this helper: the calling test
// goes on. The posted events are sent at the end so that layout requests still queued take effect
// before anything is measured.
void showLaidOut(QWidget *window)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::sendPostedEvents();
}

// The window is a factory, not a widget, so each one is built only when its turn comes. The
// failing widgets are listed in the order check reports them, and an empty list means the window
// must pass.
struct Case
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> window;
    QStringList failing;
};

TEST(ScreenFit, names_each_button_and_caption_a_window_cuts_or_puts_off_the_screen)
{
    // The sizes below are absolute. On a taller screen, for example, the dialog meant to overflow
    // would fit, so a different screen stops the test here.
    ASSERT_EQ(freeArea().size(), QSize(1280, 800)) << "the suite runs on the journey's screen";
    const Case cases[] = {
        {"a dialog that fits", [] { return formDialog(QStringLiteral("dlgFits")); }, {}},
        {"a dialog taller than the screen, its buttons below it",
         [] {
             auto dialog = formDialog(QStringLiteral("dlgTall"));
             // At y 94 a height of 800 ends at 894, below a free area 800 high, while 100 + 991 =
             // 1091 stays within the 1280 of its width. Only the bottom overflows, and that is
             // where the buttons lie.
             dialog->setFixedSize(991, 800);
             dialog->move(100, 94);
             return dialog;
         },
         {QStringLiteral("dlgTall"), QStringLiteral("btnOk"), QStringLiteral("btnCancel")}},
        {"OK reached only by scrolling",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setObjectName(QStringLiteral("fmEditor"));
             auto *content = new QWidget;
             auto *column = new QVBoxLayout(content);
             // 600 pixels of space push OK out of a scroll area that is 300 high.
             column->addSpacing(600);
             auto *ok = new QPushButton(QStringLiteral("OK"));
             ok->setObjectName(QStringLiteral("btnOk"));
             column->addWidget(ok);
             // A check box or a command of a long form scrolls with its fields; what ends the window does not.
             column->addWidget(new QCheckBox(QStringLiteral("Address invalid")));
             column->addWidget(new QPushButton(QStringLiteral("Itemize")));
             auto *scroll = new QScrollArea;
             scroll->setObjectName(QStringLiteral("sbEditor"));
             // The content is filled before this call, because the scroll area gives a widget
             // without an explicit size its size hint here.
             scroll->setWidget(content);
             scroll->setFixedHeight(300);
             (new QVBoxLayout(window.get()))->addWidget(scroll);
             return window;
         },
         {QStringLiteral("btnOk")}},
        {"a button placed past the edge of its panel",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setObjectName(QStringLiteral("fmPanel"));
             auto *panel = new QWidget(window.get());
             panel->setGeometry(0, 0, 200, 100);
             // Left without an object name, so the failure must identify it by class and text.
             auto *reset = new QPushButton(QStringLiteral("Reset"), panel);
             // The button runs from 150 to 250 in a panel 200 wide, so its last 50 pixels are
             // clipped although the window itself is 400 wide.
             reset->setGeometry(150, 10, 100, 30);
             window->resize(400, 200);
             return window;
         },
         {QStringLiteral("QPushButton \"Reset\"")}},
        {"captions narrower and lower than their text, and those that may be",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setObjectName(QStringLiteral("fmCaptions"));
             auto *column = new QVBoxLayout(window.get());
             const auto add = [&](const QString &name, const QString &text, const std::function<void(QLabel *)> &set) {
                 auto *label = new QLabel(text);
                 label->setObjectName(name);
                 set(label);
                 column->addWidget(label);
             };
             const QString alias = QStringLiteral("Alias Path");
             // The exact width of the drawn text marks the border: a label of this width must
             // pass, one 4 pixels narrower must fail.
             const int aliasWidth = QFontMetrics(window->font()).horizontalAdvance(alias);
             add(QStringLiteral("lbNarrow"), alias, [&](QLabel *l) { l->setFixedWidth(aliasWidth - 4); });
             add(QStringLiteral("lbExact"), alias, [&](QLabel *l) { l->setFixedWidth(aliasWidth); });
             add(QStringLiteral("lbLow"), alias, [](QLabel *l) { l->setFixedHeight(8); });
             // Two lines of text in the height of one line and 2 pixels: the second line is what
             // gets cut.
             add(QStringLiteral("lbLines"), alias + u'\n' + alias, [&](QLabel *l) {
                 l->setFixedHeight(QFontMetrics(l->font()).height() + 2);
             });
             // This label and the next three are only 10 pixels wide yet must pass: one wraps, one
             // holds rich text, one already ends in an ellipsis, and one tells its layout by the
             // Ignored policy that its width may shrink.
             add(QStringLiteral("lbWrapped"), alias, [](QLabel *l) {
                 l->setWordWrap(true);
                 l->setFixedWidth(10);
             });
             add(QStringLiteral("lbRich"), QStringLiteral("<b>Alias</b> Path"), [](QLabel *l) { l->setFixedWidth(10); });
             add(QStringLiteral("lbElided"), QStringLiteral("Alias P…"), [](QLabel *l) { l->setFixedWidth(10); });
             add(QStringLiteral("lbGivesWay"), alias, [](QLabel *l) {
                 l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                 l->setFixedWidth(10);
             });
             // A mnemonic's '&' is not drawn once a buddy takes the shortcut.
             add(QStringLiteral("lbBuddy"), u'&' + alias, [&](QLabel *l) {
                 l->setBuddy(window.get());
                 l->setFixedWidth(aliasWidth);
             });
             // Without a buddy the '&' is drawn as a character, so the text is wider than the
             // width measured without it.
             add(QStringLiteral("lbAmpersand"), u'&' + alias, [&](QLabel *l) { l->setFixedWidth(aliasWidth); });
             return window;
         },
         {QStringLiteral("lbNarrow"), QStringLiteral("lbLow"), QStringLiteral("lbLines"), QStringLiteral("lbAmpersand")}},
        {"a caption its panel cuts",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setObjectName(QStringLiteral("fmHeader"));
             auto *panel = new QWidget(window.get());
             panel->setGeometry(0, 0, 60, 40);
             auto *caption = new QLabel(QStringLiteral("Cruise Category"), panel);
             caption->setObjectName(QStringLiteral("lbCategory"));
             caption->move(10, 10);
             // The label gets its full size, so it is not too narrow itself; starting at 10 in a
             // panel 60 wide, it has 50 visible pixels.
             caption->adjustSize();
             window->resize(300, 100);
             return window;
         },
         {QStringLiteral("lbCategory")}},
        {"grid captions cut where the grid leaves room",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setObjectName(QStringLiteral("fmInvoice"));
             QTableView *view = grid(window.get(), 1000);
             // Two captions are cut in a grid 1000 wide, so the grid's name is expected twice,
             // once per caption.
             view->horizontalHeader()->resizeSection(0, 30);
             view->horizontalHeader()->resizeSection(1, 60);
             (new QVBoxLayout(window.get()))->addWidget(view);
             return window;
         },
         {QStringLiteral("gReservations"), QStringLiteral("gReservations")}},
        {"grid captions cut in a grid with no room for them",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setObjectName(QStringLiteral("fmNarrow"));
             // 200 pixels for six columns leave at most 33 each, too little for these captions, so
             // the cut is not counted as a fault.
             QTableView *view = grid(window.get(), 200);
             for (int column = 0; column < 6; ++column)
                 view->horizontalHeader()->resizeSection(column, 30);
             (new QVBoxLayout(window.get()))->addWidget(view);
             return window;
         },
         {}},
        {"the main window, not blamed for its sub-window",
         [] {
             auto window = std::make_unique<QWidget>();
             window->setObjectName(QStringLiteral("fmMain"));
             auto *area = new QMdiArea;
             (new QVBoxLayout(window.get()))->addWidget(area);
             window->setFixedSize(800, 500);
             auto form = formDialog(QStringLiteral("fmRescard"));
             // Clears the dialog's window type so that it can be embedded in the sub-window.
             form->setWindowFlags(Qt::Widget);
             // 700 is more than the main window's fixed height of 500, so the sub-window
             // overflows; checking the main window must still report nothing.
             form->setMinimumHeight(700);
             // The sub-window takes over the released form, and the area owns the sub-window.
             area->addSubWindow(form.release())->move(0, 0);
             return window;
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.window();
        showLaidOut(window.get());
        const QList<ScreenFitFailure> failures = ScreenFit::check(window.get());
        // Compares whole lists, so a missing, additional or reordered failure breaks the case; the
        // full texts are printed then.
        EXPECT_EQ(failingWidgets(failures), c.failing) << described(failures).toStdString();
        for (const ScreenFitFailure &failure : failures)
            EXPECT_EQ(failure.window, window->objectName());
    }
}

TEST(ScreenFit, a_sub_window_is_checked_against_its_mdi_area)
{
    QWidget window;
    window.setObjectName(QStringLiteral("fmMain"));
    auto *area = new QMdiArea;
    (new QVBoxLayout(&window))->addWidget(area);
    window.setFixedSize(800, 500);
    auto form = formDialog(QStringLiteral("fmRescard"));
    form->setWindowFlags(Qt::Widget);
    form->setMinimumHeight(700);
    // The sub-window gets no object name here; the failures are expected under the name of the
    // form inside it.
    QMdiSubWindow *sub = area->addSubWindow(form.release());
    showLaidOut(&window);
    // With its top at the area's origin the overflow falls at the bottom, on the form's buttons.
    sub->move(0, 0);

    const QList<ScreenFitFailure> failures = ScreenFit::check(sub);
    EXPECT_EQ(failingWidgets(failures),
              (QStringList{QStringLiteral("fmRescard"), QStringLiteral("btnOk"), QStringLiteral("btnCancel")}))
        << described(failures).toStdString();
    for (const ScreenFitFailure &failure : failures)
        EXPECT_EQ(failure.window, QStringLiteral("fmRescard"));
}

// The program's message boxes and dialogs are checked as they show, however they are opened, and closed
// before anyone looks.
TEST(ScreenFit, watches_every_window_and_dialog_the_application_shows)
{
    ScreenFit fit;
    // Must come before the first window is shown, since watching covers only what is shown from
    // then on.
    fit.watch();

    // Queued before the message box opens and run by the box's own event loop; without it the
    // blocking call below would never return.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    QMessageBox::information(nullptr, QStringLiteral("Res Card"), QStringLiteral("1 reservation has been imported."));

    auto cut = formDialog(QStringLiteral("dlgCut"));
    cut->findChild<QLabel *>()->setFixedWidth(12);
    // Fires inside exec and closes the dialog with its caption still cut, so the fault holds at
    // both looks.
    QTimer::singleShot(0, cut.get(), &QDialog::reject);
    cut->exec();

    // Cut only as it first shows, before its owner gave it its width.
    auto widened = formDialog(QStringLiteral("dlgWidened"));
    widened->findChild<QLabel *>()->setFixedWidth(12);
    // Its first check is queued as it shows, after the first of these and before the second.
    QTimer::singleShot(0, widened.get(), [&widened] {
        QTimer::singleShot(0, widened.get(), [&widened] {
            widened->findChild<QLabel *>()->setFixedWidth(400);
            // Applies the new width at once; the layout request would otherwise still be queued
            // when reject hides the dialog.
            widened->layout()->activate();
            widened->reject();
        });
    });
    widened->exec();

    QWidget tall;
    tall.setObjectName(QStringLiteral("fmTall"));
    // A height of 900 cannot fit in the 800 of the screen.
    tall.setFixedSize(400, 900);
    showLaidOut(&tall);
    // No exec runs a loop for this window, so its queued first check gets its turn here.
    QCoreApplication::processEvents();

    const QStringList failures = fit.takeFailures();
    // The message box and the widened dialog must add nothing, which leaves the cut dialog and the
    // tall window, in the order shown.
    ASSERT_EQ(failures.size(), 2) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(failures.at(0).startsWith(QStringLiteral("dlgCut > lbConfirmation: the caption needs ")))
        << failures.at(0).toStdString();
    // When the window itself is at fault its name appears once, without the "window > widget"
    // form.
    EXPECT_TRUE(failures.at(1).startsWith(QStringLiteral("fmTall: the window"))) << failures.at(1).toStdString();
    EXPECT_TRUE(fit.takeFailures().isEmpty()) << "the failures are handed out once";
}

// A tab turned to in a window that fits: its page is checked as it shows.
TEST(ScreenFit, checks_the_page_of_each_tab_the_user_turns_to)
{
    ScreenFit fit;
    fit.watch();
    QWidget tabbed;
    tabbed.setObjectName(QStringLiteral("fmTabbed"));
    auto *tabs = new QTabWidget;
    (new QVBoxLayout(&tabbed))->addWidget(tabs);
    tabs->addTab(new QLabel(QStringLiteral("General")), QStringLiteral("General Info"));
    auto *history = new QWidget;
    auto *total = new QLabel(QStringLiteral("1,334.75"), history);
    total->setObjectName(QStringLiteral("lbSalesTotal"));
    // The page has no layout, so the label keeps its 20 pixels, too few for the amount.
    total->setGeometry(0, 0, 20, 20);
    tabs->addTab(history, QStringLiteral("Travel History"));
    showLaidOut(&tabbed);
    QCoreApplication::processEvents();
    // The cut label already exists on the hidden second page, but must not be reported before that
    // page is shown.
    EXPECT_EQ(fit.takeFailures(), QStringList()) << "the first page fits";

    tabs->setCurrentWidget(history);
    QStringList found;
    // The page is checked only after several turns of the event loop, hence the polling for up to
    // 5 seconds. Each take empties the list, so the results are gathered in found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(found += fit.takeFailures()).isEmpty(); }, 5000));
    EXPECT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found.first().startsWith(QStringLiteral("fmTabbed > lbSalesTotal: the caption needs ")))
        << found.first().toStdString();
}

} // namespace
