/*
 * Loads designs into a section viewer and checks the items, their widgets and the texts shown
 * after merging. Most tests build a SectionModel, turn it into bytes or into the older text form
 * and hand it to the viewer, which creates the widgets and merges the fields while loading.
 * Handlers, the record and the stretch settings must therefore be in place before the load. The
 * merge asks OnProcessField for each value, and the fixture answers from a map, so a changed map
 * shows only after another merge.
 */
#include "features/templates/ui/sections/tsectionviewer.h"

#include "features/templates/client/sections/sectionreaderror.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sectionviewerpanes.h"

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Encodes an 8 x 6 picture in memory. The size is uneven so that the test can recognize it after
// loading, with width and height not swapped.
QByteArray pngBytes(QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Adds an extended text of a fixed 200 x 20 pixels and returns it for further settings. The design
// owns the element, so the reference is good only as long as the design lives.
TSDText &addText(SectionModel &design, const QString &caption, int left, int top)
{
    auto &text = static_cast<TSDText &>(design.AddElement(ctTextExt));
    text.Caption = caption;
    text.Left = left;
    text.Top = top;
    text.Width = 200;
    text.Height = 20;
    return text;
}

} // namespace

/// A viewer of 640 x 400 pixels on a 96-pixel-per-inch screen, shown offscreen, whose fields come from
/// a map the test changes as a record would.
class SectionViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the viewer is created, so that its inches are 96 pixels from the start.
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        m_viewer = std::make_unique<TSectionViewer>();
        // The map is read at the time of each call, not copied, so tests may change it between
        // merges. A name that is not in the map gives an empty value.
        m_viewer->Section().OnProcessField = [this](const QString &name, QString &value) {
            value = m_record.value(name);
        };
        m_viewer->resize(640, 400);
        m_viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_viewer.get()));
    }
    void TearDown() override
    {
        // The viewer is destroyed before the resolution function is taken away.
        m_viewer.reset();
        SectionDesigner::SetScreenResolution({});
    }

    // Follows the pointer without a check, so the index must be that of an existing item.
    TSDElement &item(int index) const { return *m_viewer->Section().GetSDControls(index); }

    // Declared before the viewer, whose field handler reads it, and so destroyed after it.
    QMap<QString, QString> m_record;
    std::unique_ptr<TSectionViewer> m_viewer;
};

TEST_F(SectionViewerTest, a_binary_design_of_two_extended_texts_and_a_progress_bar_gives_three_items)
{
    SectionModel design;
    addText(design, QStringLiteral("Travelers"), 10, 10);
    // The cast holds because addText creates its elements as ctTextExt.
    static_cast<TSDTextExt &>(*design.GetSDControls(0)).LinkToTable = QStringLiteral("TRAVELERS");
    addText(design, QStringLiteral("Cards"), 10, 40);
    static_cast<TSDTextExt &>(*design.GetSDControls(1)).LinkToTable = QStringLiteral("CARDS");
    design.AddElement(ctProgressBar).Top = 80;

    m_viewer->LoadFromBytes(design.SaveToBytes());

    ASSERT_EQ(m_viewer->Section().GetSDControlCount(), 3);
    const struct
    {
        int index;
        TChildControl kind;
        // A null link marks a kind without a table link; the cast below must not be made for it.
        const char *link;
    } expected[] = {{0, ctTextExt, "TRAVELERS"}, {1, ctTextExt, "CARDS"}, {2, ctProgressBar, nullptr}};
    for (const auto &row : expected) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(item(row.index).kind(), row.kind);
        EXPECT_NE(m_viewer->ItemWidget(&item(row.index)), nullptr);
        if (row.link) {
            EXPECT_EQ(static_cast<TSDTextExt &>(item(row.index)).LinkToTable, QLatin1String(row.link));
        }
    }
}

TEST_F(SectionViewerTest, a_png_picture_loads_and_so_do_the_items_after_it)
{
    SectionModel design;
    auto &picture = static_cast<TSDImage &>(design.AddElement(ctGraphic));
    // The text after the picture can be read only if the picture's data is taken up to exactly its
    // own end, which is why an item follows it.
    ASSERT_TRUE(picture.Picture.load(itPNG, pngBytes(Qt::red)));
    addText(design, QStringLiteral("After the picture"), 10, 60);

    m_viewer->LoadFromBytes(design.SaveToBytes());

    ASSERT_EQ(m_viewer->Section().GetSDControlCount(), 2);
    const auto &loaded = static_cast<const TSDImage &>(item(0));
    EXPECT_EQ(loaded.Picture.type(), itPNG);
    EXPECT_EQ(loaded.Picture.image().size(), QSize(8, 6));
    EXPECT_EQ(m_viewer->ShownText(item(1)), QStringLiteral("After the picture"));
}

TEST_F(SectionViewerTest, the_text_forms_picture_block_gives_a_picture_item)
{
    // The text form names the class, then one property on each line, up to "end". No picture data
    // is given, and the item must still get a widget.
    m_viewer->Legacy_LoadFromStrings({QStringLiteral("object : TSDImage"), QStringLiteral("  Left=12"),
                                      QStringLiteral("  Top=14"), QStringLiteral("end")});
    ASSERT_EQ(m_viewer->Section().GetSDControlCount(), 1);
    EXPECT_EQ(item(0).kind(), ctGraphic);
    EXPECT_NE(m_viewer->ItemWidget(&item(0)), nullptr);
}

TEST_F(SectionViewerTest, a_stretched_text_form_scales_by_the_screen_over_the_design_screen)
{
    // The first case scales by 1600 / 800 = 2 across and 1200 / 600 = 2 down: 10 becomes 20 and
    // 200 becomes 400. The font does not double but goes from 10 to 16. A design screen of 0 x 0
    // gives no ratio, so everything stays as designed.
    const struct
    {
        const char *name;
        int designWidth;
        int designHeight;
        bool stretchContents;
        int left, top, width, height, fontSize;
    } cases[] = {
        {"800 x 600 on 1600 x 1200", 800, 600, true, 20, 40, 400, 40, 16},
        {"no design screen size", 0, 0, true, 10, 20, 200, 20, 10},
        {"stretching off", 800, 600, false, 10, 20, 200, 20, 10},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        SectionModel design;
        TSDText &text = addText(design, QStringLiteral("Stretched"), 10, 20);
        text.StretchFont = true;
        text.Font.size = 10;
        design.DesignScreenWidth = row.designWidth;
        design.DesignScreenHeight = row.designHeight;
        // Screen size and stretching are set before the load, as the scaling happens while the
        // text form is read. Each load replaces the item of the case before.
        m_viewer->SetScreenSize(QSize(1600, 1200));
        m_viewer->Section().StretchContents = row.stretchContents;

        m_viewer->Legacy_LoadFromStrings(design.Legacy_SaveToStrings());

        ASSERT_EQ(m_viewer->Section().GetSDControlCount(), 1);
        const auto &shown = static_cast<const TSDText &>(item(0));
        EXPECT_EQ(shown.Left, row.left);
        EXPECT_EQ(shown.Top, row.top);
        EXPECT_EQ(shown.Width, row.width);
        EXPECT_EQ(shown.Height, row.height);
        EXPECT_EQ(shown.Font.size, row.fontSize);
        // The widget has to follow the scaled numbers, not just the element's fields.
        EXPECT_EQ(m_viewer->ItemWidget(&item(0))->geometry(), QRect(row.left, row.top, row.width, row.height));
    }
}

TEST_F(SectionViewerTest, the_binary_form_is_never_stretched)
{
    SectionModel design;
    // The same settings that double the text form in the test above; read from bytes, the left
    // edge stays 10 and the width 200.
    addText(design, QStringLiteral("As designed"), 10, 20).StretchFont = true;
    design.DesignScreenWidth = 800;
    design.DesignScreenHeight = 600;
    m_viewer->SetScreenSize(QSize(1600, 1200));
    m_viewer->Section().StretchContents = true;

    m_viewer->LoadFromBytes(design.SaveToBytes());

    EXPECT_EQ(item(0).Left, 10);
    EXPECT_EQ(item(0).Width, 200);
}

TEST_F(SectionViewerTest, merging_again_starts_from_the_design_and_shows_the_records_new_values)
{
    SectionModel design;
    addText(design, QStringLiteral("Dear \u00ABFirst Name\u00BB"), 10, 10);
    m_record[QStringLiteral("First Name")] = QStringLiteral("Ada");

    m_viewer->LoadFromBytes(design.SaveToBytes());
    // Loading has already merged once, with no call of DoMergeText.
    EXPECT_EQ(m_viewer->ShownText(item(0)), QStringLiteral("Dear Ada"));
    m_viewer->DoMergeText();
    EXPECT_EQ(m_viewer->ShownText(item(0)), QStringLiteral("Dear Ada"));

    m_record[QStringLiteral("First Name")] = QStringLiteral("Grace");
    // The merge works from OriginalText, which keeps the field marks. If it started from the shown
    // "Dear Ada", there would be no mark left to replace and "Grace" could not appear.
    m_viewer->DoMergeText();
    EXPECT_EQ(m_viewer->ShownText(item(0)), QStringLiteral("Dear Grace"));
    EXPECT_EQ(static_cast<const TSDText &>(item(0)).OriginalText, QStringLiteral("Dear \u00ABFirst Name\u00BB"));
}

TEST_F(SectionViewerTest, a_merge_fills_list_views_through_the_owner_between_the_before_and_after_events)
{
    TListViewFieldsStrings fields;
    fields.Add(QStringLiteral("TRAVELERS"), QStringLiteral("NAME"), QStringLiteral("Traveler"), 120, true);
    // The saving model and the viewer are given the same field list, so the table name chosen in
    // the design is known on both sides.
    m_viewer->Section().SetListViewFields(&fields);
    SectionModel design;
    design.SetListViewFields(&fields);
    auto &list = static_cast<TSDListView &>(design.AddElement(ctListView));
    list.Fields->SelectedTableName = QStringLiteral("TRAVELERS");
    list.Width = 300;
    list.Height = 100;
    QStringList events;
    // The handlers are set before the load, because loading runs the merge that calls them.
    m_viewer->OnBeforeProcess = [&] { events << QStringLiteral("before"); };
    m_viewer->OnAfterProcess = [&] { events << QStringLiteral("after"); };
    m_viewer->OnProcessListView = [&](TSDListView &listView, QTreeWidget &widget) {
        events << listView.Fields->SelectedTableName;
        // Clearing a tree widget removes its rows but keeps the header, so the column title
        // checked below is the one the viewer made from the fields. The widget takes ownership of
        // the new row.
        widget.clear();
        widget.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Ada Lovelace")}));
    };

    m_viewer->LoadFromBytes(design.SaveToBytes());

    // Compares the whole list, so an event fired twice or in another order fails as well.
    EXPECT_EQ(events, (QStringList{QStringLiteral("before"), QStringLiteral("TRAVELERS"), QStringLiteral("after")}));
    auto *widget = qobject_cast<QTreeWidget *>(m_viewer->ItemWidget(&item(0)));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->headerItem()->text(0), QStringLiteral("Traveler"));
    ASSERT_EQ(widget->topLevelItemCount(), 1);
    EXPECT_EQ(widget->topLevelItem(0)->text(0), QStringLiteral("Ada Lovelace"));
}

TEST_F(SectionViewerTest, a_rich_text_shows_its_merged_plain_text)
{
    SectionModel design;
    auto &rich = static_cast<TSDRtfText &>(design.AddElement(ctRtfText));
    rich.Rtf = QByteArrayLiteral("{\\rtf1\\ansi {\\b Agent:} \\'abAgent\\'bb\\par}");
    rich.Width = 300;
    m_record[QStringLiteral("Agent")] = QStringLiteral("Kim");

    m_viewer->LoadFromBytes(design.SaveToBytes());

    // The closing \par may leave a line break at the end of the plain text, so it is trimmed. The
    // bold group leaves no trace, and \'ab and \'bb are the field marks around the name.
    EXPECT_EQ(m_viewer->ShownText(item(0)).trimmed(), QStringLiteral("Agent: Kim"));
}

TEST_F(SectionViewerTest, clicking_an_item_fires_the_event_with_that_item_and_never_shows_a_size_cursor)
{
    SectionModel design;
    addText(design, QStringLiteral("First"), 10, 10);
    addText(design, QStringLiteral("Second"), 10, 50);
    design.AddElement(ctShape).Top = 100;
    m_viewer->LoadFromBytes(design.SaveToBytes());
    std::vector<const TSDElement *> clicked;
    std::vector<const TSDElement *> doubleClicked;
    m_viewer->OnSSBCompClick = [&](TSDElement &element) { clicked.push_back(&element); };
    m_viewer->OnSSBCompDblClick = [&](TSDElement &element) { doubleClicked.push_back(&element); };

    QWidget *second = m_viewer->ItemWidget(&item(1));
    ASSERT_NE(second, nullptr);
    // The items are told apart by address, so the handler must receive the viewer's own element
    // and not a copy.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(second, Qt::LeftButton, {}, QPoint(5, 5));

    // A simulated double click also sends ordinary presses and releases, so the number of single
    // clicks is left open and only the first is checked.
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(clicked.front(), &item(1));
    ASSERT_EQ(doubleClicked.size(), 1u);
    EXPECT_EQ(doubleClicked.front(), &item(1));
    for (int index = 0; index < m_viewer->Section().GetSDControlCount(); ++index)
        EXPECT_NE(m_viewer->ItemWidget(&item(index))->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(SectionViewerTest, a_damaged_design_shows_what_was_read_before_the_damage_and_reports_it)
{
    SectionModel design;
    addText(design, QStringLiteral("Kept"), 10, 10);
    design.AddElement(ctShape);
    const QByteArray whole = design.SaveToBytes();
    // Cuts the bytes five characters into this property name. Both elements come before it and
    // stay whole, so the reading fails only after they are complete. If the name were not found,
    // -1 + 5 would leave just four bytes and the count below would fail.
    const QByteArray truncated = whole.left(whole.indexOf("DESIGNSCREENWIDTH") + 5);

    EXPECT_THROW(m_viewer->LoadFromBytes(truncated), SectionReadError);

    // The items read before the exception stay shown with their widgets, and Clear must still be
    // able to remove them.
    ASSERT_EQ(m_viewer->Section().GetSDControlCount(), 2);
    EXPECT_NE(m_viewer->ItemWidget(&item(0)), nullptr);
    m_viewer->Clear();
    EXPECT_EQ(m_viewer->Section().GetSDControlCount(), 0);
}

TEST_F(SectionViewerTest, create_element_places_in_inches_or_centimeters_and_makes_no_kind_six)
{
    // The box is in pixels: 2.54 cm is 1 inch or 96, and 5.08 cm is 192. With -1 for the sizes the
    // shape keeps its own 65 x 17.
    const struct
    {
        const char *name;
        bool cm;
        double left, top, width, height;
        QRect box;
    } cases[] = {
        {"inches with a size", false, 1.0, 0.5, 2.0, 0.25, QRect(96, 48, 192, 24)},
        {"centimeters with a size", true, 2.54, 2.54, 2.54, 5.08, QRect(96, 96, 96, 192)},
        {"position only", false, 1.0, 1.0, -1, -1, QRect(96, 96, 65, 17)},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        m_viewer->Clear();
        TSDElement *element = m_viewer->CreateElement(row.cm, ctShape, row.left, row.top, row.width, row.height, true);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(QRect(element->Left, element->Top, element->Width, element->Height), row.box);
    }
    // The extended text is refused with null here, although a loaded design may contain one.
    EXPECT_EQ(m_viewer->CreateElement(false, ctTextExt, 0, 0, -1, -1, true), nullptr);
    TSDElement *hidden = m_viewer->CreateElement(false, ctText, 0, 0, -1, -1, false);
    ASSERT_NE(hidden, nullptr);
    // The element and its widget are created all the same; only the last argument keeps the widget
    // from showing.
    EXPECT_FALSE(m_viewer->ItemWidget(hidden)->isVisible());
}

TEST_F(SectionViewerTest, the_installed_viewer_panes_show_a_design_merged_by_the_screens_field_values)
{
    // Registers the panes for the whole process, so the instance is set back to null at the end of
    // the test.
    InstallSectionViewerPanes();
    SectionModel design;
    addText(design, QStringLiteral("Welcome to \u00ABBranch Name\u00BB"), 10, 10);
    const QByteArray whole = design.SaveToBytes();
    // Without a FieldValue function the field marks stay in the text. Empty bytes count as a
    // successful load that shows nothing, while a damaged design returns false and still shows the
    // text read before the damage.
    const struct
    {
        const char *name;
        bool fieldValues;
        QByteArray bytes;
        bool loads;
        QStringList shown;
    } cases[] = {
        {"fields as designed", false, whole, true, {QStringLiteral("Welcome to \u00ABBranch Name\u00BB")}},
        {"fields merged", true, whole, true, {QStringLiteral("Welcome to Kestrel North")}},
        {"no design", true, QByteArray(), true, {}},
        {"damaged", false, whole.left(whole.indexOf("DESIGNSCREENWIDTH") + 5), false,
         {QStringLiteral("Welcome to \u00ABBranch Name\u00BB")}},
    };
    QWidget screen;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Each case gets a pane of its own, which the screen owns as its parent and deletes with
        // itself.
        SectionViewerPane *pane = SectionViewerPanes::Instance()->Create(&screen);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->parent(), &screen);
        // Set before LoadDesign, since the shown texts are checked right after the load with no
        // further merge.
        if (row.fieldValues) {
            pane->FieldValue = [](const QString &field) {
                return field == QLatin1String("Branch Name") ? QStringLiteral("Kestrel North") : QString();
            };
        }
        EXPECT_EQ(pane->LoadDesign(row.bytes), row.loads);
        EXPECT_EQ(pane->ShownTexts(), row.shown);
    }
    SectionViewerPanes::SetInstance(nullptr);
}
