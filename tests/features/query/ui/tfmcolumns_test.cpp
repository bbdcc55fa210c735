#include "features/query/ui/tfmcolumns.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/profiles/client/profilesclientregistration.h"

#include "features/query/sql/tcollist.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace columnsdialogtest {

class SmallColList : public TColList
{
public:
    QString GetPrefixForTable(const QString &tableName) const override { return tableName.left(1); }
};

/// Name, City, Traveler First, Remarks shown; Traveler Last and Zip offered; the key hidden.
void fillColumns(SmallColList &list, bool bothTravelers)
{
    const auto add = [&list](const char *table, const char *field, const char *text, bool visible, bool selected) {
        list.Add(QLatin1String(table), QLatin1String(field), QLatin1String(field), QLatin1String(text), 10, false,
                 QMetaType::QString, citStandard, true, visible, selected);
    };
    add("PROFILE", "PROFILENO", "Key", false, false);
    add("PROFILE", "NAME", "Name", true, true);
    add("PROFILE", "CITY", "City", true, true);
    add("PASSENGER", "FIRSTNAME", "Traveler First", true, true);
    add("ACTIVITY", "REMARKS", "Remarks", true, true);
    add("PASSENGER", "LASTNAME", "Traveler Last", true, bothTravelers);
    add("PROFILE", "ZIP", "Zip", true, false);
}

TColItem *byText(TColList &list, const char *text)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i)->DisplayText == QLatin1String(text))
            return list.GetColItems(i);
    }
    return nullptr;
}

QString shown(const TColList &list)
{
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i)->IsSelected())
            texts << list.GetColItems(i)->DisplayText;
    }
    return texts.join(u',');
}

QString sorts(TColList &list)
{
    QStringList texts;
    for (int k = 0; k < 4; ++k) {
        const TColItem *item = list.GetSortByColItem(k);
        texts << (item ? item->DisplayText + (list.GetSortColItemAsc(k) ? u'+' : u'-') : QStringLiteral("_"));
    }
    return texts.join(u',');
}

QString flags(const TfmColumns &dialog)
{
    QString text;
    text += dialog.AddedColumns() ? u'A' : u'.';
    text += dialog.RemovedColumns() ? u'R' : u'.';
    text += dialog.ResortedColumns() ? u'S' : u'.';
    text += dialog.ChangedOrderByColumns() ? u'O' : u'.';
    text += dialog.ForceManagerToRequery() ? u'F' : u'.';
    return text;
}

QString boxTexts(const QListWidget *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->item(i)->text();
    return texts.join(u',');
}

void selectTexts(QListWidget *box, std::initializer_list<const char *> texts)
{
    box->clearSelection();
    for (const char *text : texts) {
        const QList<QListWidgetItem *> found = box->findItems(QLatin1String(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        found.first()->setSelected(true);
    }
}

void chooseSort(QComboBox *box, const char *text)
{
    const int index = box->findText(QLatin1String(text));
    ASSERT_GE(index, 0) << text;
    box->setCurrentIndex(index);
}

} // namespace columnsdialogtest

using namespace columnsdialogtest;

/// The sort and re-query rules of the activity and traveler columns are those their features register at start-up.
class TfmColumnsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterActivitiesClient();
        RegisterProfilesClient();
    }
};

TEST_F(TfmColumnsTest, TheDialogsEditsAndWhatTheyReport)
{
    using Action = std::function<void(TfmColumns &, SmallColList &)>;
    struct Case
    {
        const char *name;
        bool bothTravelers;
        std::function<void(SmallColList &)> setup; // on the list before the dialog opens
        Action action; // while the dialog is shown
        bool ok;
        const char *shownAfter;
        const char *sortsAfter;
        const char *flags; // Added, Removed, reSorted, Order by, Force a re-query
    };
    const Case cases[] = {
        {"the same column as sort 1 and 2 is kept only as sort 1", false, {},
         [](TfmColumns &d, SmallColList &) {
             chooseSort(d.cbSortCol[0], "Name");
             chooseSort(d.cbSortCol[1], "Name");
         },
         true, "Name,City,Traveler First,Remarks", "Name+,_,_,_", "...O."},
        {"a sort chosen only third becomes the first", false, {},
         [](TfmColumns &d, SmallColList &) {
             chooseSort(d.cbSortCol[2], "City");
             d.cbSortDirect[2]->setCurrentIndex(1);
         },
         true, "Name,City,Traveler First,Remarks", "City-,_,_,_", "...O."},
        {"sorts 2 and 3 with sort 1 empty: positions 1 and 3 on show, the gap closed after OK", false,
         [](SmallColList &l) {
             l.SetSortByColItem(1, byText(l, "Name"));
             l.SetSortByColItem(2, byText(l, "City"));
         },
         [](TfmColumns &d, SmallColList &) {
             EXPECT_EQ(d.cbSortCol[0]->currentText(), QStringLiteral("Name"));
             EXPECT_EQ(d.cbSortCol[1]->currentIndex(), 0);
             EXPECT_EQ(d.cbSortCol[2]->currentText(), QStringLiteral("City"));
         },
         true, "Name,City,Traveler First,Remarks", "Name+,City+,_,_", "....."},
        {"activity remarks are shown but never offered as a sort column", false, {},
         [](TfmColumns &d, SmallColList &) {
             EXPECT_EQ(d.cbSortCol[0]->findText(QStringLiteral("Remarks")), -1);
             EXPECT_GE(d.cbSortCol[0]->findText(QStringLiteral("Traveler First")), 0);
             EXPECT_EQ(boxTexts(d.bFields), QStringLiteral("Traveler Last,Zip"));
         },
         true, "Name,City,Traveler First,Remarks", "_,_,_,_", "....."},
        {"three columns moved together into an empty list arrive in reverse order", false, {},
         [](TfmColumns &d, SmallColList &) {
             d.ExAllBtnClick();
             EXPECT_FALSE(d.ExcludeBtn->isEnabled());
             selectTexts(d.bFields, {"City", "Name", "Zip"});
             d.IncludeBtnClick();
             EXPECT_EQ(boxTexts(d.bColumns), QStringLiteral("Zip,Name,City"));
         },
         true, "Zip,Name,City", "_,_,_,_", "ARS.F"},
        {"removing the last PASSENGER column asks for a re-query", false, {},
         [](TfmColumns &d, SmallColList &) {
             selectTexts(d.bColumns, {"Traveler First"});
             d.ExcludeBtnClick();
         },
         true, "Name,City,Remarks", "_,_,_,_", ".RS.F"},
        {"removing one of two PASSENGER columns does not", true, {},
         [](TfmColumns &d, SmallColList &) {
             selectTexts(d.bColumns, {"Traveler First"});
             d.ExcludeBtnClick();
         },
         true, "Name,City,Remarks,Traveler Last", "_,_,_,_", ".RS.."},
        {"reordering only reorders", false, {},
         [](TfmColumns &d, SmallColList &) {
             selectTexts(d.bColumns, {"Name"});
             d.btnDownClick();
             EXPECT_EQ(boxTexts(d.bColumns), QStringLiteral("City,Name,Traveler First,Remarks"));
             d.btnUpClick();
             d.btnUpClick();
         },
         true, "Name,City,Traveler First,Remarks", "_,_,_,_", "....."},
        {"moving a column down reports a new order, no re-query", false, {},
         [](TfmColumns &d, SmallColList &) {
             selectTexts(d.bColumns, {"Traveler First"});
             d.btnDownClick();
         },
         true, "Name,City,Remarks,Traveler First", "_,_,_,_", "..S.."},
        {"a sorted column taken out leaves its sort box", false,
         [](SmallColList &l) { l.SetSortByColItem(0, byText(l, "City")); },
         [](TfmColumns &d, SmallColList &) {
             selectTexts(d.bColumns, {"City"});
             d.ExcludeBtnClick();
             EXPECT_EQ(d.cbSortCol[0]->currentIndex(), 0);
         },
         true, "Name,Traveler First,Remarks", "_,_,_,_", ".RSO."},
        {"Cancel leaves the list as it was", false,
         [](SmallColList &l) { l.SetSortByColItem(0, byText(l, "City")); },
         [](TfmColumns &d, SmallColList &) {
             d.ExAllBtnClick();
             d.cbSortDirect[0]->setCurrentIndex(1);
         },
         false, "Name,City,Traveler First,Remarks", "City+,_,_,_", ".RSOF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmallColList list;
        fillColumns(list, c.bothTravelers);
        if (c.setup)
            c.setup(list);
        TfmColumns dialog;
        QTimer::singleShot(0, &dialog, [&] {
            c.action(dialog, list);
            (c.ok ? dialog.OKBtn : dialog.CancelBtn)->click();
        });
        EXPECT_EQ(dialog.ShowColList(list), c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(shown(list), QLatin1String(c.shownAfter));
        EXPECT_EQ(sorts(list), QLatin1String(c.sortsAfter));
        EXPECT_EQ(flags(dialog), QLatin1String(c.flags));
    }
}

TEST_F(TfmColumnsTest, ButtonsFollowWhatEachListHolds)
{
    SmallColList list;
    fillColumns(list, true);
    TfmColumns dialog;
    dialog.LoadColList(list);
    EXPECT_TRUE(dialog.IncludeBtn->isEnabled());
    EXPECT_TRUE(dialog.ExcludeBtn->isEnabled());
    dialog.IncAllBtnClick();
    EXPECT_FALSE(dialog.IncludeBtn->isEnabled());
    EXPECT_FALSE(dialog.IncAllBtn->isEnabled());
    EXPECT_EQ(boxTexts(dialog.bColumns), QStringLiteral("Name,City,Traveler First,Remarks,Traveler Last,Zip"));
    dialog.ExAllBtnClick();
    EXPECT_FALSE(dialog.ExcludeBtn->isEnabled());
    EXPECT_FALSE(dialog.btnUp->isEnabled());
    EXPECT_FALSE(dialog.btnDown->isEnabled());
    // The hidden key is offered nowhere; "Fields Available" keeps itself sorted.
    EXPECT_EQ(boxTexts(dialog.bFields), QStringLiteral("City,Name,Remarks,Traveler First,Traveler Last,Zip"));
}
