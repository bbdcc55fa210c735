/*
 * Drives the property dialogs of a section's pictures, shapes, grids, list views and progress bars
 * the way a user would, and checks what reaches the element. The fixture puts one element of each
 * kind on a shown designer, and the tests open a dialog from there, through its Show...Setup
 * function, or by constructing it directly. Opening a dialog modally blocks the test, so the
 * user's part is queued first with whenShown and runs inside the dialog's own event loop. Text
 * snapshots from propertiesOf reveal unwanted changes, and the last test renders the element views
 * and counts pixels.
 */
#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/ui/sections/sectionprogressbar.h"
#include "features/templates/ui/sections/tfmbmpdesigner.h"
#include "features/templates/ui/sections/tfmlistviewdesigner.h"
#include "features/templates/ui/sections/tfmprogressdesigner.h"
#include "features/templates/ui/sections/tfmshapedesigner.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/velorctl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// Runs `act` on the modal dialog once it shows; one still open afterwards is cancelled.
void whenShown(const std::function<void(QDialog &)> &act)
{
    // The zero timer fires only when an event loop runs next, which is the one the modal dialog
    // starts, so whenShown has to be called before the blocking call. `act` is captured by value
    // because the caller's function object may be a temporary that is gone by then. Without the
    // closing reject() a dialog left open would keep the test blocked.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// findChild searches the whole widget tree below `parent`, so controls nested in panels or tabs
// are found by object name too. A missing name is recorded as a failure that shows the name.
template <typename Child> Child *child(QWidget &parent, const char *name)
{
    auto *found = parent.findChild<Child *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Replaces the text by simulated typing rather than setText, so validators and textEdited handlers
// see each key. The selection makes the first key overwrite the old value, and dropping the focus
// lets an edit that had it run its end-of-editing handling before OK is pressed.
void typeValue(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
    edit->clearFocus();
}

// Object names are case-sensitive and the dialogs use two spellings for the OK button, so both are
// tried. The ASSERT leaves only this function; the caller goes on, and whenShown then cancels the
// dialog.
void clickOk(QDialog &dialog)
{
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    if (!ok)
        ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOk"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

/// The property text of an element, which holds everything a dialog may change.
QStringList propertiesOf(const TSDElement &element)
{
    QStringList lines;
    element.WriteProperties(lines, 0, 0);
    return lines;
}

// A single flat colour keeps pixel checks predictable: qGray of (48, 144, 48) is (48*11 + 144*16 +
// 48*5) / 32 = 96, neither black nor white.
QImage colouredPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x90, 0x30));
    return image;
}

/// A designer on a 96 ppi screen with one element of each kind the five designers edit.
class ElementDesignersTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Set before any element is added, so that sizes given in inches turn into the same pixels
        // whatever screen runs the tests; one inch is 96 pixels.
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        m_fields.SelectedTableName = QStringLiteral("Passengers");
        // Each Add becomes one line of the set, with the last argument as Y for shown or N for
        // available: this one reads "Passengers;NAME;Name;160;Y". The list view tests rely on this
        // order and on these flags.
        m_fields.Add(QStringLiteral("Passengers"), QStringLiteral("NAME"), QStringLiteral("Name"), 160, true);
        m_fields.Add(QStringLiteral("Passengers"), QStringLiteral("DOB"), QStringLiteral("Birth Date"), 80, false);
        m_fields.Add(QStringLiteral("Passengers"), QStringLiteral("PHONE"), QStringLiteral("Phone"), 90, true);
        m_fields.Add(QStringLiteral("Cards"), QStringLiteral("CARDNO"), QStringLiteral("Card"), 120, true);
        m_fields.Add(QStringLiteral("Cards"), QStringLiteral("EXPIRY"), QStringLiteral("Expires"), 60, false);
        m_designer = std::make_unique<TSectionDesigner>();
        m_designer->resize(900, 400);
        // The section is handed a pointer to the fixture's set, so m_fields has to outlive the
        // designer.
        m_designer->Section().SetListViewFields(&m_fields);
        m_designer->ImageFieldNames = {QStringLiteral("Agent Photo"), QStringLiteral("Agency Logo")};
        m_picture = add<TSDImage>(ctGraphic, 0.2, 0.2, 1, 1);
        m_picture->Picture.setBitmap(colouredPicture(200, 100));
        // Both pictures start out the same, as they would for a picture that has not been resized.
        m_picture->OriginalPicture = m_picture->Picture;
        m_shape = add<TSDShape>(ctShape, 1.5, 0.2, 1, 0.5);
        m_grid = add<TSDGrid>(ctGrid, 3, 0.2, 1.5, 0.75);
        m_list = add<TSDListView>(ctListView, 5, 0.2, 2, 1);
        m_bar = add<TSDProgressBar>(ctProgressBar, 1.5, 1.5, 2, 0.25);
        m_designer->DeselectAllCtrls();
        m_designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_designer.get()));
    }
    void TearDown() override
    {
        // The designer goes first, while the fixed resolution is still in place. The element
        // pointers of the fixture are not to be used after this.
        m_designer.reset();
        // The resolution function is shared by all designers, so it is cleared to keep the fixed
        // 96 from reaching tests outside this fixture.
        SectionDesigner::SetScreenResolution({});
    }

    template <typename Kind> Kind *add(TChildControl kind, double left, double top, double width, double height)
    {
        // The cast is unchecked, so `Kind` has to be the class that belongs to `kind`. The fixture
        // keeps the returned pointer but never deletes it.
        return static_cast<Kind *>(m_designer->AddControl(TScaleType::stInches, kind, left, top, width, height));
    }
    /// The pop-up menu's "Properties"; a progress bar, which has no pop-up menu, by its double-click.
    void openProperties(TSDElement *element, const std::function<void(QDialog &)> &act)
    {
        // Queued before either way of opening, since both return only after the dialog has closed.
        whenShown(act);
        if (element->kind() == ctProgressBar) {
            QWidget *view = m_designer->ElementView(element);
            QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center());
            return;
        }
        // PropertiesClick takes no element; the pop-up call before it tells the designer which one
        // is meant, so the two have to stay in this order.
        m_designer->PopupMenuPopup(element);
        m_designer->PropertiesClick();
    }

    TListViewFieldsStrings m_fields;
    std::unique_ptr<TSectionDesigner> m_designer;
    TSDImage *m_picture = nullptr;
    TSDShape *m_shape = nullptr;
    TSDGrid *m_grid = nullptr;
    TSDListView *m_list = nullptr;
    TSDProgressBar *m_bar = nullptr;
};

// Runs the same edits twice on each element, once ended by Cancel and once by OK. The first pass
// must leave the property text alike; the second must bring every edited value into the element,
// so an edit that does nothing cannot pass unnoticed.
TEST_F(ElementDesignersTest, each_designer_opens_from_properties_applies_ok_and_ignores_cancel)
{
    const struct
    {
        const char *dialog;
        // The table is built from functions taking the fixture, so that each element is looked up
        // only when its own case runs.
        std::function<TSDElement *(ElementDesignersTest &)> element;
        std::function<void(QDialog &)> change;
        std::function<void(ElementDesignersTest &)> check;
    } cases[] = {
        {"fmBmpDesigner", [](ElementDesignersTest &t) -> TSDElement * { return t.m_picture; },
         [](QDialog &d) {
             child<QCheckBox>(d, "chProportional")->setChecked(true);
             child<QComboBox>(d, "cbMergeField")->setCurrentText(QStringLiteral("Agency Logo"));
         },
         [](ElementDesignersTest &t) {
             EXPECT_TRUE(t.m_picture->Proportional);
             EXPECT_EQ(t.m_picture->MergeField, QStringLiteral("Agency Logo"));
         }},
        {"fmShapeDesigner", [](ElementDesignersTest &t) -> TSDElement * { return t.m_shape; },
         [](QDialog &d) {
             // The list positions are stored as they are: entry 5 becomes ShapeType 5 and entry 1
             // becomes BrushStyle 1, so reordering either list would change the meaning of saved
             // designs.
             child<QComboBox>(d, "cbShape")->setCurrentIndex(5);
             child<QComboBox>(d, "cbBrushStyle")->setCurrentIndex(1);
             child<QSpinBox>(d, "sePenWidth")->setValue(3);
         },
         [](ElementDesignersTest &t) {
             EXPECT_EQ(t.m_shape->ShapeType, 5);
             EXPECT_EQ(t.m_shape->BrushStyle, 1);
             EXPECT_EQ(t.m_shape->PenWidth, 3);
         }},
        {"fmGridDesigner", [](ElementDesignersTest &t) -> TSDElement * { return t.m_grid; },
         [](QDialog &d) {
             child<QComboBox>(d, "edGridName")->setCurrentText(QStringLiteral("MarkCodes"));
             typeValue(child<QLineEdit>(d, "edMaxRows"), QStringLiteral("4"));
             typeValue(child<QLineEdit>(d, "edColumns"), QStringLiteral("3"));
         },
         [](ElementDesignersTest &t) {
             EXPECT_EQ(t.m_grid->Caption, QStringLiteral("MarkCodes"));
             EXPECT_EQ(t.m_grid->MaxRows, 4);
             EXPECT_EQ(t.m_grid->ColumnCount(), 3);
         }},
        {"fmListViewDesigner", [](ElementDesignersTest &t) -> TSDElement * { return t.m_list; },
         [](QDialog &d) {
             // Choosing another table also switches the field set the dialog shows. The choice has
             // to end up in the element's own copy of the fields, not in the set it was offered
             // from.
             child<QComboBox>(d, "edGridName")->setCurrentText(QStringLiteral("Cards"));
             typeValue(child<QLineEdit>(d, "edMaxRows"), QStringLiteral("5"));
         },
         [](ElementDesignersTest &t) {
             EXPECT_EQ(t.m_list->Caption, QStringLiteral("Cards"));
             EXPECT_EQ(t.m_list->MaxRows, 5);
             ASSERT_TRUE(t.m_list->Fields);
             // The element now selects Cards while m_fields still selects Passengers, which shows
             // that the two sets are separate objects.
             EXPECT_EQ(t.m_list->Fields->SelectedTableName, QStringLiteral("Cards"));
             EXPECT_EQ(t.m_fields.SelectedTableName, QStringLiteral("Passengers")) << "the section's own set stays";
         }},
        {"fmProgressDesigner", [](ElementDesignersTest &t) -> TSDElement * { return t.m_bar; },
         [](QDialog &d) {
             // The element stores a statistic's code instead of its list position: entry 2 is
             // saved as PERPROFEMAIL.
             child<QComboBox>(d, "cbProgName")->setCurrentIndex(2);
             child<QComboBox>(d, "cbBarStyle")->setCurrentIndex(TSDProgressBar::bsLED);
         },
         [](ElementDesignersTest &t) {
             EXPECT_EQ(t.m_bar->ProgressName, QStringLiteral("PERPROFEMAIL"));
             EXPECT_EQ(t.m_bar->BarStyle, TSDProgressBar::bsLED);
             // Nothing in the edits touches the percent box; choosing the LED style alone switches
             // it off.
             EXPECT_FALSE(t.m_bar->ShowPercent);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        TSDElement *element = c.element(*this);
        const QStringList before = propertiesOf(*element);
        // Starts as false and is set only inside the dialog, so a dialog that never opens fails
        // the check below as surely as one with the wrong name.
        bool opened = false;
        openProperties(element, [&](QDialog &dialog) {
            opened = dialog.objectName() == QLatin1String(c.dialog);
            c.change(dialog);
            dialog.reject();
        });
        EXPECT_TRUE(opened);
        EXPECT_EQ(propertiesOf(*element), before) << "Cancel changes nothing";

        openProperties(element, [&](QDialog &dialog) {
            c.change(dialog);
            // The picture is for looking at only; whether it could be saved is not checked. The
            // size limits below are what the test enforces, so that a dialog fits on a 1280 x 800
            // screen.
            const QString shot = QStringLiteral("/tmp/kv-%1.png").arg(dialog.objectName());
            dialog.grab().save(shot);
            EXPECT_LE(dialog.width(), 1280);
            EXPECT_LE(dialog.height(), 800);
            // The change was made again in a newly opened dialog, because the first one was
            // cancelled. If OK were refused, the dialog would still be visible here and the
            // element check would fail as well.
            clickOk(dialog);
            EXPECT_FALSE(dialog.isVisible()) << "OK closes the dialog";
        });
        c.check(*this);
    }
}

TEST_F(ElementDesignersTest, the_picture_designer_sizes_refuses_and_saves_as_the_user_chose)
{
    // It is passed to none of the dialogs. Creating it is enough for their messages to be
    // collected in `errors` instead of opening message boxes that would wait for a click.
    RecordingMessagePresenter messages;
    // Actual Size with Stretch 50 on a 300 x 120 picture.
    m_picture->Picture.setBitmap(colouredPicture(300, 120));
    // The setup function calls the last argument with the dialog before running it, which is the
    // moment to queue the user's part. It also gives the test the concrete class, so controls are
    // reached as members and not by name. The result is true only when OK was accepted.
    ASSERT_TRUE(ShowImageSetup(*m_picture, m_designer.get(), false, true, nullptr, [](TfmBmpDesigner &dialog) {
        whenShown([&dialog](QDialog &) {
            dialog.chStretch->setChecked(true);
            typeValue(dialog.deStretch, QStringLiteral("50"));
            clickOk(dialog);
        });
    }));
    // 50 % of 300 x 120 pixels is 150 x 60.
    EXPECT_EQ(QSize(m_picture->Width, m_picture->Height), QSize(150, 60));
    // Stretching alters the element's size only; the original keeps its full pixels, although the
    // test set just Picture beforehand.
    EXPECT_EQ(m_picture->OriginalPicture.size(), QSize(300, 120));

    // The three refusals keep the dialog open and the element as it was.
    const QStringList before = propertiesOf(*m_picture);
    const struct
    {
        std::function<void(TfmBmpDesigner &)> spoil;
        const char *message;
    } refusals[] = {
        {[](TfmBmpDesigner &d) { QTest::mouseClick(d.btnClear, Qt::LeftButton); },
         "Please load a image first before proceeding."},
        {[](TfmBmpDesigner &d) { typeValue(d.Placement().edWidth, QStringLiteral("0.00")); },
         "Please provide an image Width greater than zero"},
        {[](TfmBmpDesigner &d) { typeValue(d.Placement().edHeight, QStringLiteral("0.00")); },
         "Please provide an image Height greater than zero"},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        // Emptied for each case, because the comparison below expects exactly one message.
        messages.errors.clear();
        EXPECT_FALSE(ShowImageSetup(*m_picture, m_designer.get(), false, false, nullptr, [&](TfmBmpDesigner &dialog) {
            whenShown([&](QDialog &) {
                refusal.spoil(dialog);
                clickOk(dialog);
                // A refused OK leaves the dialog open; whenShown then cancels it, which is why the
                // setup function returns false.
                EXPECT_TRUE(dialog.isVisible());
            });
        }));
        // Comparing the whole list also catches a second message, for example one about the height
        // following one about the width.
        EXPECT_EQ(messages.errors, QStringList{QString::fromLatin1(refusal.message)});
        EXPECT_EQ(propertiesOf(*m_picture), before);
    }
}

TEST_F(ElementDesignersTest, a_read_only_picture_designer_still_saves_the_picture_to_a_file)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    // The first flag makes the dialog read-only: loading, clearing and the layout options are
    // locked, while saving a copy stays possible because it does not alter the element.
    ShowImageSetup(*m_picture, m_designer.get(), true, false, nullptr, [&](TfmBmpDesigner &dialog) {
        whenShown([&](QDialog &) {
            EXPECT_FALSE(dialog.btnOpen->isEnabled());
            EXPECT_FALSE(dialog.btnClear->isEnabled());
            EXPECT_FALSE(dialog.chProportional->isEnabled());
            ASSERT_TRUE(dialog.btnSave->isEnabled());
            // A second modal level: the click on Save blocks in the file dialog, so its part is
            // queued before the click. By the time it runs, the file dialog is the active modal
            // widget, not the designer.
            QTimer::singleShot(0, [path] {
                auto *save = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(save, nullptr);
                save->selectFile(path);
                // accept() is protected in QFileDialog but public in QDialog. The cast gets past
                // the access check, and the virtual call still runs the file dialog's own version.
                static_cast<QDialog *>(save)->accept();
            });
            QTest::mouseClick(dialog.btnSave, Qt::LeftButton);
        });
    });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file has to match the stored picture byte for byte, so the picture may not be encoded
    // anew on saving.
    EXPECT_EQ(file.readAll(), m_picture->Picture.bytes());
}

TEST_F(ElementDesignersTest, the_list_view_designer_keeps_each_tables_edits_and_refuses_a_width_that_is_not_whole)
{
    RecordingMessagePresenter messages;
    ASSERT_TRUE(ShowListViewSetup(*m_list, m_designer.get(), false, false, nullptr, [&](TfmListViewDesigner &d) {
        whenShown([&](QDialog &) {
            EXPECT_EQ(d.edGridName->currentText(), QStringLiteral("Passengers"));
            // NAME and PHONE are flagged as shown and DOB is not, which gives two selected rows
            // and one available row.
            ASSERT_EQ(d.veSelectedFields->rowCount(), 2);
            EXPECT_EQ(d.veAvailFields->rowCount(), 1);
            // "Phone" back to the available fields and "Name" 200 wide, then Cards and back.
            d.veSelectedFields->setCurrentCell(1, 0);
            // The button moves the current row, so the cell has to be chosen first. Row 1 is
            // Phone; once it is gone, Name is the only row left and stays row 0. Column 0 holds
            // the caption and column 1 the width.
            QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
            d.veSelectedFields->item(0, 1)->setText(QStringLiteral("200"));
            // Switching tables with edits pending must not lose them; they are checked again once
            // Passengers is back.
            d.edGridName->setCurrentText(QStringLiteral("Cards"));
            EXPECT_EQ(d.veSelectedFields->item(0, 0)->text(), QStringLiteral("Card"));
            // Brings over Expires, the one Cards field still available, so its line ends in Y
            // below although it began with N.
            QTest::mouseClick(d.SpeedButton4, Qt::LeftButton);
            d.edGridName->setCurrentText(QStringLiteral("Passengers"));
            ASSERT_EQ(d.veSelectedFields->rowCount(), 1);
            EXPECT_EQ(d.veSelectedFields->item(0, 1)->text(), QStringLiteral("200"));

            // A width that is not whole is refused with its cell focused, and nothing is stored.
            d.veSelectedFields->item(0, 1)->setText(QStringLiteral("12.5"));
            clickOk(d);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(messages.errors, QStringList{QStringLiteral("'12.5' is not a valid integer value")});
            // The current cell is (0, 1), the one with the bad width, so the user can type the
            // correction straight away.
            EXPECT_EQ(d.veSelectedFields->currentRow(), 0);
            EXPECT_EQ(d.veSelectedFields->currentColumn(), 1);
            // Only a whole number lets the second OK through; otherwise whenShown would cancel the
            // dialog and the outer check would fail.
            d.veSelectedFields->item(0, 1)->setText(QStringLiteral("200"));
            clickOk(d);
        });
    }));
    ASSERT_TRUE(m_list->Fields);
    // Within a table the fields not shown come first, in alphabetical order, followed by the shown
    // ones. For Passengers that is DOB and PHONE with N, then NAME with its new width of 200 and
    // Y. The edits to both tables are stored by the single OK.
    EXPECT_EQ(m_list->Fields->Lines,
              (QStringList{QStringLiteral("Passengers;DOB;Birth Date;80;N"), QStringLiteral("Passengers;PHONE;Phone;90;N"),
                           QStringLiteral("Passengers;NAME;Name;200;Y"), QStringLiteral("Cards;CARDNO;Card;120;Y"),
                           QStringLiteral("Cards;EXPIRY;Expires;60;Y")}));
    EXPECT_EQ(m_fields.Lines.size(), 5);
    EXPECT_EQ(m_fields.Lines.at(2), QStringLiteral("Passengers;PHONE;Phone;90;Y")) << "the section's set is its own";
}

TEST_F(ElementDesignersTest, all_fields_to_the_available_list_marks_every_field_not_shown_in_alphabetical_order)
{
    ASSERT_TRUE(ShowListViewSetup(*m_list, m_designer.get(), true, false, nullptr, [](TfmListViewDesigner &d) {
        whenShown([&d](QDialog &) {
            EXPECT_FALSE(d.edGridName->isEnabled()) << "read-only locks the name";
            QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
            clickOk(d);
        });
    }));
    // Only the three Passengers lines are compared; those of Cards follow them. The read-only flag
    // locks the name but not the move buttons, so all three now end in N and keep their first
    // widths, such as 160 for NAME.
    EXPECT_EQ(m_list->Fields->Lines.mid(0, 3),
              (QStringList{QStringLiteral("Passengers;DOB;Birth Date;80;N"), QStringLiteral("Passengers;NAME;Name;160;N"),
                           QStringLiteral("Passengers;PHONE;Phone;90;N")}));
}

TEST_F(ElementDesignersTest, a_progress_bar_keeps_its_look_through_an_untouched_dialog_and_reloads_with_its_created_percent)
{
    // Each value is chosen to differ from what the dialog would show or the file would bring back:
    // the percent display is off although the gradient style checks its box, 37 is not the created
    // percent, and the name is not in the list.
    m_bar->ShowPercent = false;
    m_bar->Percent = 37;
    m_bar->ProgressName = QStringLiteral("NOSUCHSTATISTIC");
    ASSERT_TRUE(ShowProgressSetup(*m_bar, m_designer.get(), nullptr, [](TfmProgressDesigner &d) {
        whenShown([&d](QDialog &) {
            // An unknown name selects nothing, and OK then stores an empty name in its place.
            EXPECT_EQ(d.cbProgName->currentIndex(), -1);
            EXPECT_TRUE(d.ckShowPercent->isChecked()) << "the gradient style's rule";
            clickOk(d);
        });
    }));
    // The checked box was the dialog's doing and not the user's, so an untouched OK must not write
    // it into the element.
    EXPECT_FALSE(m_bar->ShowPercent);
    EXPECT_EQ(m_bar->ProgressName, QString());
    EXPECT_EQ(m_bar->GetProgressPercent(), 0);

    SectionModel reloaded;
    reloaded.LoadFromBytes(m_designer->Section().SaveToBytes());
    const int at = reloaded.FindControlOfKind(ctProgressBar, 1);
    ASSERT_GE(at, 0);
    const auto &bar = static_cast<const TSDProgressBar &>(*reloaded.GetSDControls(at));
    // The 37 set above does not survive saving; a reloaded bar has the percent of a newly created
    // one, while its width and its percent display do come back.
    EXPECT_EQ(bar.Percent, TSDProgressBar().Percent);
    EXPECT_EQ(bar.Width, m_bar->Width);
    EXPECT_FALSE(bar.ShowPercent);
}

TEST_F(ElementDesignersTest, the_led_style_offers_segments_and_takes_show_percent_away)
{
    TfmProgressDesigner dialog;
    // Starting with LED and then leaving it also proves the way back: the percent box must be
    // checked and enabled again, and the segments locked. The dialog is never shown, as enabled
    // and checked states do not depend on that.
    for (const auto &[style, led] : {std::pair{TSDProgressBar::bsLED, true}, std::pair{TSDProgressBar::bsGradient, false},
                                     std::pair{TSDProgressBar::bsTraditional, false}}) {
        SCOPED_TRACE(style);
        dialog.cbBarStyle->setCurrentIndex(style);
        EXPECT_EQ(dialog.ckShowPercent->isChecked(), !led);
        EXPECT_EQ(dialog.ckShowPercent->isEnabled(), !led);
        EXPECT_EQ(dialog.edSegments->isEnabled(), led);
        EXPECT_EQ(dialog.pbSample->Look().BarStyle, int(style));
    }
}

TEST_F(ElementDesignersTest, a_read_only_grid_designer_locks_the_name_and_still_applies_the_column_count)
{
    ASSERT_TRUE(ShowGridSetup(*m_grid, m_designer.get(), true, false, nullptr, [](TfmGridDesigner &d) {
        whenShown([&d](QDialog &) {
            EXPECT_FALSE(d.edGridName->isEnabled());
            EXPECT_TRUE(d.Placement().edLeft->isReadOnly());
            typeValue(d.edColumns, QStringLiteral("2"));
            clickOk(d);
        });
    }));
    EXPECT_EQ(m_grid->ColumnCount(), 2);
    // The locked name leaves the caption the grid was created with.
    EXPECT_EQ(m_grid->Caption, QStringLiteral("GRID"));
}

/// The pixels of `image` inside `band` for which `wanted` holds.
int countPixels(const QImage &image, const QRect &band, const std::function<bool(QRgb)> &wanted)
{
    int count = 0;
    // QRect's bottom() and right() are inclusive, hence the <=: a band of height 14 from the top
    // covers rows 0 to 13. The tests against the image size cut off a band that reaches past the
    // lower or right edge, and an empty band counts 0.
    for (int y = band.top(); y <= band.bottom() && y < image.height(); ++y) {
        for (int x = band.left(); x <= band.right() && x < image.width(); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

TEST_F(ElementDesignersTest, the_designer_shows_placeholder_tables_in_grey_a_pictures_merge_field_and_the_live_bar)
{
    m_picture->MergeField = QStringLiteral("Agency Logo");
    m_grid->Caption = QStringLiteral("Passengers");
    // Rendering to a common RGB32 format lets the colour tests below work on plain opaque pixels,
    // whatever format the grab returns.
    const auto grabbed = [this](const TSDElement *element) {
        QWidget *view = m_designer->ElementView(element);
        view->update();
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage picture = grabbed(m_picture);
    // The picture's own green has a grey value of 96, above the limit of 40, so only dark text and
    // frame pixels are counted.
    EXPECT_GT(countPixels(picture, QRect(0, 0, picture.width(), 14), [](QRgb p) { return qGray(p) < 40; }), 10)
        << "the framed field name at the top";
    EXPECT_EQ(m_designer->ElementView(m_picture)->toolTip(), QStringLiteral("\u00ABAgency Logo\u00BB"));
    // The casts give both pointers one common type, which the braced list needs.
    for (const TSDElement *placeholder : {static_cast<const TSDElement *>(m_grid), static_cast<const TSDElement *>(m_list)}) {
        SCOPED_TRACE(placeholder->kind());
        const QImage image = grabbed(placeholder);
        // Values strictly between 0x60 and 0xA0 with equal red, green and blue are mid greys.
        // Black lines and a white background fall outside, so neither can stand in for the grey
        // name.
        EXPECT_GT(countPixels(image, QRect(0, image.height() / 2, image.width(), image.height() / 2),
                              [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 0x60
                                                  && qRed(p) < 0xA0; }),
                  10)
            << "the table's name in grey in the lower half";
    }
    const QImage bar = grabbed(m_bar);
    EXPECT_GT(countPixels(bar, QRect(0, 0, bar.width() / 2, bar.height()), [](QRgb p) { return qBlue(p) > qRed(p) + 40; }),
              20)
        << "the bar filled to its created 50 %";
    // The last quarter must hold no fill at all, with 3 pixels left out at the outer edges to skip
    // the border. For a view of 192 x 24 pixels that is x from 144 to 188 and y from 3 to 20, well
    // beyond a fill that ends at 96.
    EXPECT_EQ(countPixels(bar, QRect(bar.width() * 3 / 4, 3, bar.width() / 4 - 3, bar.height() - 6),
                          [](QRgb p) { return qBlue(p) > qRed(p) + 40; }),
              0);
}

} // namespace
