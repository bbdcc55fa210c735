#include "features/query/ui/tfrbasefilter.h"

#include "features/query/client/bufferobjs.h"
#include "features/query/ui/morefieldsboxes.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

TEST(TfrBaseFilter, ControlToBufferObjSetsTheOperatorOnlyForAFilledControl)
{
    struct Case
    {
        const char *from;
        const char *to;
        TFieldOperation expected;
    };
    const Case cases[] = {
        {"", "", foNoOp},
        {"5", "", foInRange},
        {"", "9", foInRange}, // only "to": the operator is set and both values copied
        {"5", "9", foInRange},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + "/" + c.to);
        TNumEdit from;
        TNumEdit to;
        from.setText(QLatin1String(c.from));
        to.setText(QLatin1String(c.to));
        TNumObj fromObj(QStringLiteral("neFrom"), 1);
        TNumObj toObj(QStringLiteral("neTo"), 2);
        fromObj.SetText(QStringLiteral("stale"));
        TFieldOpObj op(QStringLiteral("fbRange"), 3);
        op.SetFieldOp(foEqual);
        TfrBaseFilter::ControlToBufferObj(from, to, foInRange, fromObj, toObj, &op);
        EXPECT_EQ(op.FieldOp(), c.expected);
        EXPECT_EQ(fromObj.Text().isEmpty(), QLatin1String(c.from).isEmpty());
        EXPECT_EQ(toObj.Text().isEmpty(), QLatin1String(c.to).isEmpty());
        if (!QLatin1String(c.to).isEmpty()) {
            EXPECT_EQ(toObj.Value(), 9);
        }
    }

    QLineEdit edit;
    TStrObj text(QStringLiteral("edName"), 1);
    TfrBaseFilter::ControlToBufferObj(edit, foStartsWith, text); // no operator object: skipped
    TFieldOpObj op(QStringLiteral("fbName"), 2);
    edit.setText(QStringLiteral("Sm"));
    TfrBaseFilter::ControlToBufferObj(edit, foStartsWith, text, &op);
    EXPECT_EQ(op.FieldOp(), foStartsWith);
    EXPECT_EQ(text.Text(), QStringLiteral("Sm"));
}

TEST(TfrBaseFilter, ALookupComboWithANumberButNoTextStillGivesAnEntry)
{
    TLookupComboBox combo;
    combo.SetFirstIsBlank(false);
    combo.addLookupItem(QString(), 9);
    combo.setCurrentIndex(0);
    TOpComboCheckObj entries(QStringLiteral("cbAgent"), 1);
    TFieldOpObj op(QStringLiteral("fbAgent"), 2);
    TfrBaseFilter::ControlToBufferObj(combo, foInAny, entries, &op);
    EXPECT_EQ(op.FieldOp(), foInAny);
    ASSERT_EQ(entries.Count(), 1);
    EXPECT_EQ(entries.GetRecNo(0), 9);

    TLookupObj lookup(QStringLiteral("cbAgent"), 1);
    TfrBaseFilter::ControlToBufferObj(combo, foEqual, lookup, &op);
    EXPECT_EQ(lookup.ObjectNo(), 9);
    EXPECT_EQ(op.FieldOp(), foEqual);

    combo.setCurrentIndex(-1);
    TfrBaseFilter::ControlToBufferObj(combo, foInAny, entries, &op);
    EXPECT_EQ(op.FieldOp(), foNoOp);
    EXPECT_EQ(entries.Count(), 0);
}

TEST(TfrBaseFilter, AComboChecksItsListEntryAndComesBackFromIt)
{
    QComboBox combo;
    combo.addItems({"Leisure", "Corporate", "Vendor"});
    combo.setCurrentIndex(-1);
    TCheckListObj list(QStringLiteral("ccType"), 1);
    list.SetCount(3);
    for (int i = 0; i < 3; ++i)
        list.SetItems(i, combo.itemText(i).toUpper());
    list.SetChecked(0, true);
    TFieldOpObj op(QStringLiteral("fbType"), 2);

    combo.setCurrentIndex(1);
    TfrBaseFilter::ControlToBufferObj(combo, foInAny, list, &op);
    EXPECT_EQ(op.FieldOp(), foInAny);
    EXPECT_FALSE(list.GetChecked(0));
    EXPECT_TRUE(list.GetChecked(1)); // equal without regard to case

    QComboBox shown;
    shown.addItems({"Leisure", "Corporate", "Vendor"});
    TfrBaseFilter::BufferObjToControl(shown, list);
    EXPECT_EQ(shown.currentIndex(), 1);
    list.Reset();
    TfrBaseFilter::BufferObjToControl(shown, list); // nothing checked: unchanged
    EXPECT_EQ(shown.currentIndex(), 1);

    TMoreFieldsBox box;
    box.Add(QStringLiteral("1. Diet"), 1, false);
    box.Add(QStringLiteral("2. Seat"), 2, false);
    box.ComboBoxes(1)->setCurrentText(QStringLiteral("Aisle"));
    TCustomMoreFieldObj rows(QStringLiteral("mfFields"), 3);
    rows.Add(QStringLiteral("old"), foEqual);
    TfrBaseFilter::ControlToBufferObj(box, foContains, rows);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.GetFieldOp(0), foNoOp);
    EXPECT_EQ(rows.GetFieldOp(1), foContains);
    EXPECT_EQ(rows.GetComboText(1), QStringLiteral("Aisle"));
}

TEST(TfrBaseFilter, ANewFrameShowsEachOfItsScrollingPagesFromTheTop)
{
    TfrBaseFilter frame;
    frame.resize(300, 200);
    auto *layout = new QVBoxLayout(&frame);
    auto *page = new QScrollArea(&frame);
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    for (int i = 0; i < 40; ++i)
        rows->addWidget(new QLineEdit(body));
    page->setWidget(body);
    page->setWidgetResizable(true);
    layout->addWidget(page);
    auto *moreFields = new TMoreFieldsBox(&frame);
    for (int i = 1; i <= 30; ++i)
        moreFields->Add(QStringLiteral("%1. Field").arg(i), i, false);
    moreFields->setFixedHeight(80);
    layout->addWidget(moreFields);
    frame.show();
    QApplication::processEvents();
    // Scrolled down, as a form that reused its pages or focused a last control would leave them.
    for (QScrollArea *area : {page, static_cast<QScrollArea *>(moreFields)}) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        ASSERT_GT(area->verticalScrollBar()->value(), 0);
    }
    frame.DoOnCreateFrame();
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);
    EXPECT_EQ(moreFields->verticalScrollBar()->value(), 0);
}

} // namespace
