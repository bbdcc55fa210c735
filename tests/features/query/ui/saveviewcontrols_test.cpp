/*
 * Checks that filter controls of many kinds survive being saved as view rows and loaded into new
 * controls. A table describes each kind by functions that make, fill, save, load and describe it,
 * and a test frame runs the whole table, giving each control a tag that, added to the group base,
 * is its row number. A marketing list is stored behind the frame to show that reading stops at the
 * right row. Further tests cover rows that do not fit, writing to a stream, and the change of
 * field captions. Positions in the table are used as numbers later on, so its order matters.
 */
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/profiles/ui/marketingviewrows.h"
#include "features/query/ui/tfrbasefilter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/reference/client/tmarketinglist.h"
#include "ui/tibbranchcombobox.h"
#include "ui/opcombochecklist.h"
#include "ui/timeedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "ui/vlcomboedit.h"
#include "util/lookuplist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "viewrowsfixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <vector>

namespace SV = SaveViewDatasetFuncs;

namespace {

// A row's number is its group base plus the control's tag, so the frame's rows run from 13001 and
// stay below those of the marketing list.
constexpr int GroupBase = 13000;
constexpr int MarketingBase = 14000;
// 2 to the power of 40, or 1099511627776: too large for 32 bits, yet still exact in a double, the
// type in which NUMERICVALUE is read below.
constexpr qint64 BigRecordNo = qint64(1) << 40;

/// A record search edit holding only its chosen number (the profile edit's part the rows use).
class RecordNoEdit final : public TVLBaseComboEdit
{
public:
    using TVLBaseComboEdit::TVLBaseComboEdit;
    qint64 recordNo = 0;
    void GetControlValue(QString &txtValue, qint64 &numValue) const override
    {
        txtValue = text();
        numValue = recordNo;
    }
    // The text is ignored, so a match after loading can only come from the stored number.
    void SetControlValue(const QString &, qint64 numValue) override { recordNo = numValue; }

protected:
    void ResolveText() override {}
    bool RunQuery() override { return false; }
    void CloseQuery() override {}
    // There is no query behind this edit, so there are no rows to offer.
    DataSet *QueryRows() const override { return nullptr; }
};

/// One control kind: how it is made, filled, written, read and shown as a comparable state.
struct Kind
{
    const char *label;
    // The parent owns the new widget. It runs once for each frame, so it must return a new control
    // each time.
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *)> fill;
    // Gets the dialog's number and the full row number, base plus tag.
    std::function<void(QWidget *, DataSet &, qint64, int)> save;
    // Gets just the group base; the tag is on the control itself, and the dataset stands on the
    // control's row.
    std::function<void(QWidget *, DataSet &, int)> load;
    // Two controls count as equal when these strings are equal, so the string has to hold what the
    // kind is meant to keep.
    std::function<QString(QWidget *)> state;
};

template<typename W>
W *as(QWidget *w)
{
    // Nothing checks the cast: each table entry must name the very type, or a base of it, that its
    // own make function creates.
    return static_cast<W *>(w);
}

QComboBox *listCombo(QWidget *parent, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    // Filling an empty combo box makes Qt select the first item, so the choice is taken back here.
    combo->setCurrentIndex(-1);
    return combo;
}

std::vector<Kind> kinds()
{
    // Index and text together, so that a list with no choice reads "-1|" and differs from a chosen
    // item with an empty text.
    const auto comboState = [](QWidget *w) {
        return QString::number(as<QComboBox>(w)->currentIndex()) + u'|' + as<QComboBox>(w)->currentText();
    };
    const auto lineState = [](QWidget *w) { return as<QLineEdit>(w)->text(); };
    // New kinds belong at the end. The tests below refer to entries by position, such as 13 for
    // the zero number, and by row name, such as CTL19 for the entry at position 18.
    return {
        // A drop-down list with nothing chosen still writes "" and -1, and loads back to no choice.
        {"unselected list", [](QWidget *p) { return listCombo(p, {"A", "B"}); }, [](QWidget *) {},
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<QComboBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<QComboBox>(w), d, g); }, comboState},
        // Saved as "B" at 1; the fresh list has its items reordered and finds "B" by its text.
        {"reordered list",
         [](QWidget *p) {
             // Frames have to be made in pairs, the one to save first: even calls give A, B, C and
             // odd ones B, C, A. Index 1 is saved as "B", and in the second order an index
             // restored as it was would give "C".
             static int made = 0;
             return listCombo(p, made++ % 2 == 0 ? QStringList{"A", "B", "C"} : QStringList{"B", "C", "A"});
         },
         [](QWidget *w) { as<QComboBox>(w)->setCurrentIndex(1); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<QComboBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<QComboBox>(w), d, g); },
         [](QWidget *w) { return as<QComboBox>(w)->currentText(); }},
        {"editable combo",
         [](QWidget *p) {
             // "Paris" is the one list item and "Rome" is typed, so the text has to come back
             // without a matching item.
             auto *c = listCombo(p, {"Paris"});
             c->setEditable(true);
             return c;
         },
         [](QWidget *w) { as<QComboBox>(w)->setEditText(QStringLiteral("Rome")); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<QComboBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<QComboBox>(w), d, g); },
         [](QWidget *w) { return as<QComboBox>(w)->currentText(); }},
        {"combo with ids",
         [](QWidget *p) {
             auto *c = new QComboBox(p);
             c->addItem(QStringLiteral("Air"), qint64(5));
             // The chosen item carries the large number, so an id cut to 32 bits would not find it
             // again.
             c->addItem(QStringLiteral("Rail"), BigRecordNo);
             c->setCurrentIndex(-1);
             return c;
         },
         [](QWidget *w) { as<QComboBox>(w)->setCurrentIndex(1); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveComboObjectToView(*as<QComboBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadComboObjectFromView(*as<QComboBox>(w), d, g); }, comboState},
        // The older stored caption opens on the current traveler/contact field.
        {"field combo",
         [](QWidget *p) { return listCombo(p, {"Profile Name/Company", "City", "Traveler/Contact Name"}); },
         [](QWidget *w) { as<QComboBox>(w)->setCurrentIndex(2); },
         [](QWidget *w, DataSet &d, qint64 l, int id) {
             // The row is written by hand, since saving the control would store the current
             // caption and not the older one.
             SV::WriteViewControlTextNumber(d, w->objectName(), l, id, 2, QStringLiteral("Family/Traveler Name"));
         },
         [](QWidget *w, DataSet &d, int g) { SV::LoadFieldComboFromView(*as<QComboBox>(w), d, g); }, comboState},
        // "Company" opens on the combined name/company field.
        {"company field",
         [](QWidget *p) { return listCombo(p, {"City", "Profile Name/Company"}); },
         [](QWidget *w) { as<QComboBox>(w)->setCurrentIndex(1); },
         [](QWidget *w, DataSet &d, qint64 l, int id) {
             // The stored number 0 is the position of "City" in this list, while the right answer
             // is position 1, so the caption has to win over the number.
             SV::WriteViewControlTextNumber(d, w->objectName(), l, id, 0, QStringLiteral("Company"));
         },
         [](QWidget *w, DataSet &d, int g) { SV::LoadFieldComboFromView(*as<QComboBox>(w), d, g); }, comboState},
        {"relative date", [](QWidget *p) { return new TVlDateEdit(p); },
         [](QWidget *w) { as<TVlDateEdit>(w)->setText(QStringLiteral("=TODAY+7")); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TVlDateEdit>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TVlDateEdit>(w), d, g); }, lineState},
        {"fixed date", [](QWidget *p) { return new TVlDateEdit(p); },
         [](QWidget *w) { as<TVlDateEdit>(w)->SetDate(QDate(2026, 3, 5)); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TVlDateEdit>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TVlDateEdit>(w), d, g); },
         [](QWidget *w) { return as<TVlDateEdit>(w)->Date().toString(Qt::ISODate); }},
        {"edit", [](QWidget *p) { return new QLineEdit(p); },
         [](QWidget *w) { as<QLineEdit>(w)->setText(QStringLiteral("Smith")); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<QLineEdit>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<QLineEdit>(w), d, g); }, lineState},
        {"time edit", [](QWidget *p) { return new TTimeEdit(p); },
         [](QWidget *w) { as<TTimeEdit>(w)->setCurrentText(QStringLiteral("9:30 AM")); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TTimeEdit>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TTimeEdit>(w), d, g); },
         [](QWidget *w) { return as<TTimeEdit>(w)->currentText(); }},
        {"interval", [](QWidget *p) { return new TIntervalComboBox(p); },
         [](QWidget *w) { as<TIntervalComboBox>(w)->setEditText(QStringLiteral("5 minutes")); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TIntervalComboBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TIntervalComboBox>(w), d, g); },
         [](QWidget *w) { return as<TIntervalComboBox>(w)->currentText(); }},
        // A record number beyond 32 bits comes back exactly.
        {"record edit", [](QWidget *p) { return new RecordNoEdit(p); },
         [](QWidget *w) { as<RecordNoEdit>(w)->recordNo = BigRecordNo; },
         [](QWidget *w, DataSet &d, qint64 l, int id) {
             // The cast picks the overload for the base class, which can reach the record number
             // only through the virtual GetControlValue().
             SV::SaveControlToView(*static_cast<TVLBaseComboEdit *>(w), d, l, id);
         },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*static_cast<TVLBaseComboEdit *>(w), d, g); },
         [](QWidget *w) { return QString::number(as<RecordNoEdit>(w)->recordNo); }},
        {"number", [](QWidget *p) { return new TNumEdit(p); }, [](QWidget *w) { as<TNumEdit>(w)->SetValue(42); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TNumEdit>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TNumEdit>(w), d, g); }, lineState},
        // A number saved as 0 loads back empty.
        {"zero number", [](QWidget *p) { return new TNumEdit(p); },
         [](QWidget *w) { as<TNumEdit>(w)->setText(QStringLiteral("0")); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TNumEdit>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TNumEdit>(w), d, g); }, lineState},
        {"decimal", [](QWidget *p) { return new TDecimalEdit(p); },
         [](QWidget *w) { as<TDecimalEdit>(w)->SetValue(1250); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TDecimalEdit>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TDecimalEdit>(w), d, g); },
         [](QWidget *w) { return QString::number(as<TDecimalEdit>(w)->Value()) + u'|' + as<TDecimalEdit>(w)->text(); }},
        {"lookup combo",
         [](QWidget *p) {
             auto *c = new TLookupComboBox(p);
             c->addLookupItem(QStringLiteral("Gold"), 3);
             c->addLookupItem(QStringLiteral("Platinum"), BigRecordNo);
             // Both frames start without a choice, so a load that does nothing cannot pass.
             c->setCurrentIndex(-1);
             return c;
         },
         [](QWidget *w) { as<TLookupComboBox>(w)->setCurrentIndex(1); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TLookupComboBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TLookupComboBox>(w), d, g); },
         [](QWidget *w) { return QString::number(as<TLookupComboBox>(w)->ObjectNo()); }},
        {"branch combo",
         [](QWidget *p) {
             // The combo box is handed a pointer to this list, so it is static and outlives both
             // frames. It is filled on the first call only, or the second frame would add each
             // branch again.
             static LookupList branches;
             if (branches.count() == 0) {
                 branches.add(QStringLiteral("Main"), 1);
                 branches.add(QStringLiteral("North"), 7);
             }
             auto *c = new TIBBranchComboBox(p);
             c->SetBranchBuffer(&branches);
             return c;
         },
         [](QWidget *w) { as<TIBBranchComboBox>(w)->SetCurrentBranchNo(7); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TIBBranchComboBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TIBBranchComboBox>(w), d, g); },
         [](QWidget *w) { return QString::number(as<TIBBranchComboBox>(w)->CurrentBranchNo()); }},
        {"check box", [](QWidget *p) { return new QCheckBox(p); },
         [](QWidget *w) { as<QCheckBox>(w)->setChecked(true); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<QCheckBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<QCheckBox>(w), d, g); },
         [](QWidget *w) { return QString::number(as<QCheckBox>(w)->isChecked()); }},
        // Three checked entries: NAME.0, NAME.3, NAME.7, and the next control's row is still read.
        {"check list",
         [](QWidget *p) {
             auto *l = new TVLComboCheckList(p);
             // Eight entries, so that the last checked one, 7, is also the last of the list.
             l->SetItems({"a", "b", "c", "d", "e", "f", "g", "h"});
             return l;
         },
         [](QWidget *w) {
             for (int i : {0, 3, 7})
                 as<TVLComboCheckList>(w)->SetChecked(i, true);
         },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TVLComboCheckList>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TVLComboCheckList>(w), d, g); },
         [](QWidget *w) { return as<TVLComboCheckList>(w)->text(); }},
        {"check list by id",
         [](QWidget *p) {
             auto *l = new TVLComboCheckList(p);
             l->SetItems({"x", "y", "z"});
             // Goes by position with the items: "y" has "20" and "z" has "30". Checking entries 1
             // and 2 therefore writes CTL20.20 and CTL20.30, with ids in the names instead of
             // positions.
             l->SetLookup({"10", "20", "30"});
             return l;
         },
         [](QWidget *w) {
             as<TVLComboCheckList>(w)->SetChecked(1, true);
             as<TVLComboCheckList>(w)->SetChecked(2, true);
         },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveCheckListIDsToView(*as<TVLComboCheckList>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadCheckListIDsFromView(*as<TVLComboCheckList>(w), d, g); },
         [](QWidget *w) { return as<TVLComboCheckList>(w)->text(); }},
        {"filter more fields",
         [](QWidget *p) {
             auto *b = new TFilterMoreFieldsBox(p);
             b->SetFieldOpDataKind(dkString3);
             b->Add(QStringLiteral("1. Diet"), 1, false);
             b->Add(QStringLiteral("2. Seat"), 2, false);
             return b;
         },
         [](QWidget *w) {
             // Only the second field gets a value, so one row is expected, CTL21.1, and none for
             // the empty first field.
             as<TFilterMoreFieldsBox>(w)->ComboBoxes(1)->setText(QStringLiteral("Aisle"));
             as<TFilterMoreFieldsBox>(w)->FieldOpBoxes(1)->SetFieldOp(foContains);
         },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TFilterMoreFieldsBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TFilterMoreFieldsBox>(w), d, g); },
         [](QWidget *w) {
             auto *b = as<TFilterMoreFieldsBox>(w);
             // The operator's number is part of the state, since a field that came back with its
             // text but another operator would filter differently.
             return b->ComboBoxes(0)->text() + u'|' + b->ComboBoxes(1)->text() + u'|'
                 + QString::number(b->FieldOpBoxes(1)->GetFieldOp());
         }},
        {"more fields",
         [](QWidget *p) {
             // The reverse of the kind before: here the first field is filled and the second left
             // empty, which gives CTL22.0.
             auto *b = new TMoreFieldsBox(p);
             b->Add(QStringLiteral("1. Diet"), 1, false);
             b->Add(QStringLiteral("2. Seat"), 2, false);
             return b;
         },
         [](QWidget *w) { as<TMoreFieldsBox>(w)->ComboBoxes(0)->setCurrentText(QStringLiteral("Vegan")); },
         [](QWidget *w, DataSet &d, qint64 l, int id) { SV::SaveControlToView(*as<TMoreFieldsBox>(w), d, l, id); },
         [](QWidget *w, DataSet &d, int g) { SV::LoadControlFromView(*as<TMoreFieldsBox>(w), d, g); },
         [](QWidget *w) {
             return as<TMoreFieldsBox>(w)->ComboBoxes(0)->currentText() + u'|'
                 + as<TMoreFieldsBox>(w)->ComboBoxes(1)->currentText();
         }},
    };
}

/// A frame holding one control of every kind, tagged 1, 2, ... in table order.
class KindsFrame final : public TfrBaseFilter
{
public:
    KindsFrame() : m_kinds(kinds())
    {
        SetFrameGroupNo(GroupBase);
        for (size_t i = 0; i < m_kinds.size(); ++i) {
            QWidget *control = m_kinds[i].make(this);
            // The rows carry this name in capitals: the control at position 18 is "ctl19" and its
            // rows begin with CTL19.
            control->setObjectName(QStringLiteral("ctl%1").arg(i + 1));
            // Tags count from 1, so that no control lands on the bare group base.
            SV::SetControlTag(control, int(i) + 1);
            m_controls.push_back(control);
        }
    }
    // Kept apart from the constructor so that the frame used for loading stays empty and shows
    // just what the rows bring.
    void fill()
    {
        for (size_t i = 0; i < m_kinds.size(); ++i)
            m_kinds[i].fill(m_controls[i]);
    }
    QString state(size_t i) const { return m_kinds[i].state(m_controls[i]); }
    size_t count() const { return m_kinds.size(); }
    const char *label(size_t i) const { return m_kinds[i].label; }

    void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) override
    {
        // The number has to be the one the tag gives on loading: position 18 is written as 13019,
        // which is read back as tag 19.
        for (size_t i = 0; i < m_kinds.size(); ++i)
            m_kinds[i].save(m_controls[i], controls, dialogLinkNo, GroupBase + int(i) + 1);
    }
    void ReadControlsFromDataSet(DataSet &controls) override
    {
        // The base class walks the rows and calls back with the tag of the current one. A tag
        // outside 1 to the number of kinds has no control and is passed over, which also keeps the
        // index within the vector.
        ReadControlRows(controls, [&](int tag) {
            if (tag >= 1 && tag <= int(m_kinds.size()))
                m_kinds[size_t(tag - 1)].load(m_controls[size_t(tag - 1)], controls, GroupBase);
        });
    }

private:
    // Runs parallel to m_controls: the same position means the same kind in both.
    std::vector<Kind> m_kinds;
    // Plain pointers, because the widgets are children of this frame and are deleted with it.
    std::vector<QWidget *> m_controls;
};

void fillMarketing(TMarketingList &list)
{
    // The saved and the loaded list are both filled with these entries: the rows bring back the
    // marks on a list that already exists, not the list itself.
    list.Add(1, 5, 1, 1, QStringLiteral("GOLF"), QStringLiteral("G"), TCheckedState::csNotChecked, 0);
    list.Add(2, 5, 2, 1, QStringLiteral("SKI"), QStringLiteral("S"), TCheckedState::csNotChecked, 0);
    list.Add(3, 6, 1, 2, QStringLiteral("WINE"), QStringLiteral("W"), TCheckedState::csNotChecked, 0);
}

class SaveViewControlsTest : public ViewRowsFixture
{
protected:

};

TEST_F(SaveViewControlsTest, EveryControlKindComesBackFromStoredRowsToAFreshControl)
{
    KindsFrame saved;
    saved.fill();
    TMarketingList marketing;
    fillMarketing(marketing);
    // SKI is checked, WINE excluded and GOLF left unmarked, so each of the three states has to
    // come back. The two marked ones are looked for below as MARKETINGLIST.5.1;1 and
    // MARKETINGLIST.6.2;2.
    marketing.Items(1).Checked = TCheckedState::csChecked;
    marketing.Items(2).Checked = TCheckedState::csExcluded;

    const qint64 dialog = newDialog();
    saved.SaveControlsToDataSet(m_views->cdsControls(), dialog);
    // Written after the frame and under a higher base, so it is the first thing the frame's reader
    // meets that is not its own.
    SV::SaveControlToView(marketing, m_views->cdsControls(), dialog, MarketingBase + 1);
    DataSet &rows = storeAndReload();

    // The written rows of the edge cases.
    QStringList names;
    QString unselectedText;
    // Starts at 0, so the -1 expected below can only have been read from a stored row.
    double unselectedNumber = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        names << rows.fieldByName("CONTROLNAME").asString();
        // Tag 1 is the unselected list, the first entry of the table.
        if (rows.fieldByName("CONTROLID").asInteger() == GroupBase + 1) {
            unselectedText = rows.fieldByName("TEXTVALUE").asString();
            unselectedNumber = rows.fieldByName("NUMERICVALUE").asFloat();
        }
    }
    EXPECT_EQ(unselectedText, QString());
    EXPECT_EQ(unselectedNumber, -1);
    // Kinds that keep several values write one row for each, with a suffix: 0, 3 and 7 are
    // positions, 20 and 30 are ids, and the last two kinds use the number of the field.
    for (const char *name : {"CTL19.0", "CTL19.3", "CTL19.7", "CTL20.20", "CTL20.30", "CTL21.1", "CTL22.0",
                             "MARKETINGLIST.5.1;1", "MARKETINGLIST.6.2;2"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(names.contains(QStringLiteral("CTL21.0"))); // a field without a value writes nothing

    KindsFrame loaded;
    // The loop above has run to the end, and the frame reads on from the current row.
    rows.first();
    loaded.ReadControlsFromDataSet(rows);
    // An ASSERT, since the next check reads a field of the current row.
    ASSERT_FALSE(rows.eof());
    EXPECT_EQ(rows.fieldByName("CONTROLID").asInteger(), MarketingBase + 1); // left for the next frame
    TMarketingList marketingBack;
    fillMarketing(marketingBack);
    marketingBack.Items(0).Checked = TCheckedState::csChecked; // reset by the loader
    SV::LoadControlFromView(marketingBack, rows, MarketingBase);
    // The list has taken both of its rows and moved past them.
    EXPECT_TRUE(rows.eof());

    for (size_t i = 0; i < saved.count(); ++i) {
        // Position 13 is the "zero number" kind, whose saved and loaded states differ by design.
        // The number has to follow if an entry is put in before it.
        if (i == 13)
            continue; // "0" comes back empty, below
        SCOPED_TRACE(saved.label(i));
        EXPECT_EQ(loaded.state(i), saved.state(i));
    }
    // From here on the values are spelled out, because comparing two frames would not notice a
    // kind that is equally wrong in both.
    EXPECT_EQ(loaded.state(0), QStringLiteral("-1|"));
    EXPECT_EQ(loaded.state(1), QStringLiteral("B"));
    EXPECT_EQ(loaded.state(4), QStringLiteral("2|Traveler/Contact Name"));
    EXPECT_EQ(loaded.state(5), QStringLiteral("1|Profile Name/Company"));
    EXPECT_EQ(loaded.state(6), QStringLiteral("=TODAY+7"));
    EXPECT_EQ(loaded.state(11), QString::number(BigRecordNo));
    EXPECT_EQ(loaded.state(13), QString());
    // Compares only the number before the bar; the formatted text after it has already been
    // compared with the saved control.
    EXPECT_EQ(loaded.state(14).section(u'|', 0, 0), QStringLiteral("1250"));
    EXPECT_EQ(loaded.state(15), QString::number(BigRecordNo));
    EXPECT_EQ(marketingBack.Items(0).Checked, TCheckedState::csNotChecked);
    EXPECT_EQ(marketingBack.Items(1).Checked, TCheckedState::csChecked);
    EXPECT_EQ(marketingBack.Items(2).Checked, TCheckedState::csExcluded);
}

// Rows that do not fit their control are passed over with a log line and no message box.
TEST_F(SaveViewControlsTest, MisfitRowsAreSkippedAndLoggedWithoutABox)
{
    // Catches any message box, so the last check can demand that there was none.
    RecordingMessagePresenter messages;
    const qint64 dialog = newDialog();
    DataSet &out = m_views->cdsControls();
    // The number 13009 belongs to the edit tagged 9 below, but the name does not, so the row is
    // found by number and then refused by name.
    SV::WriteViewControlText(out, QStringLiteral("OTHERNAME"), dialog, GroupBase + 9, QStringLiteral("x"));
    // This name has a word where the other rows have a number. It shares its row number with the
    // two that follow, so the list has to get past it to reach them.
    SV::WriteViewControlText(out, QStringLiteral("MARKETINGLIST.golf.0;1"), dialog, MarketingBase + 1,
                             QStringLiteral("GOLF"));
    SV::WriteViewControlText(out, QStringLiteral("MARKETINGLIST.5.1;1"), dialog, MarketingBase + 1,
                             QStringLiteral("SKI"));
    // This row has no mark after a semicolon and its text is in small letters, yet it has to check
    // GOLF.
    SV::WriteViewControlText(out, QStringLiteral("MARKETINGLIST.5.0"), dialog, MarketingBase + 1,
                             QStringLiteral("golf"));
    DataSet &rows = storeAndReload();

    QLineEdit edit;
    edit.setObjectName(QStringLiteral("edName"));
    SV::SetControlTag(&edit, 9);
    // Set beforehand, to show that a refused row leaves the old text and does not clear it.
    edit.setText(QStringLiteral("kept"));
    SV::LoadControlFromView(edit, rows, GroupBase);
    EXPECT_EQ(edit.text(), QStringLiteral("kept"));
    // Looked at right after the load, as only the last log entry is read and the marketing rows
    // may add more.
    EXPECT_TRUE(DebugLog().GetLastEntry().contains(QStringLiteral("does not fit control edName")))
        << qPrintable(DebugLog().GetLastEntry());

    // No frame walks the rows here, so the test itself steps from the edit's row to those of the
    // marketing list.
    rows.next();
    TMarketingList list;
    fillMarketing(list);
    SV::LoadControlFromView(list, rows, MarketingBase);
    // All three marketing rows are used up in one call, the misfit among them.
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(list.Items(0).Checked, TCheckedState::csChecked); // saved without ";" and in another case
    EXPECT_EQ(list.Items(1).Checked, TCheckedState::csChecked);
    EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.shown.join(u'\n'));
}

// The stream holds values without names or tags, so the reads have to follow the same order and
// the same control types as the writes.
TEST(SaveViewStreams, ControlsComeBackFromAStreamInOrder)
{
    QCheckBox box;
    box.setChecked(true);
    QComboBox list;
    list.addItems({"a", "b", "c"});
    list.setCurrentIndex(2);
    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText(QStringLiteral("free"));
    TNumEdit number;
    number.SetValue(12);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        SV::WriteControlToStream(out, box);
        SV::WriteControlToStream(out, list);
        SV::WriteControlToStream(out, editable);
        SV::WriteControlToStream(out, number);
    }
    QCheckBox box2;
    QComboBox list2;
    // The items are put in before reading, as the stream gives back the choice and the list needs
    // something to choose from.
    list2.addItems({"a", "b", "c"});
    QComboBox editable2;
    editable2.setEditable(true);
    TNumEdit number2;
    QDataStream in(bytes);
    SV::ReadControlFromStream(in, box2);
    SV::ReadControlFromStream(in, list2);
    SV::ReadControlFromStream(in, editable2);
    SV::ReadControlFromStream(in, number2);
    EXPECT_TRUE(box2.isChecked());
    EXPECT_EQ(list2.currentIndex(), 2);
    EXPECT_EQ(editable2.currentText(), QStringLiteral("free"));
    EXPECT_EQ(number2.text(), number.text());
    // Shows that each reader took exactly what its writer put in; a byte too few or too many would
    // also have shifted the controls after it.
    EXPECT_TRUE(in.atEnd());
}

TEST(SaveViewFieldCaptions, StoredAndShownCaptionsConvertBothWays)
{
    // The two conversions are not opposites: an old caption is shown in its current form and then
    // stored in that form, so storedAgain differs from stored for the two Family/Traveler rows. A
    // caption without a newer form passes through unchanged.
    struct Case
    {
        const char *stored;
        const char *shown;
        const char *storedAgain;
    };
    const Case cases[] = {
        {"Profile Type", "Profile Type", "Profile Type"},
        {"Profile Name/Company", "Profile Name/Company", "Profile Name/Company"},
        {"Family/Traveler Name", "Traveler/Contact Name", "Traveler/Contact Name"},
        {"Family/Traveler Phone", "Traveler/Contact Phone", "Traveler/Contact Phone"},
        {"Something else", "Something else", "Something else"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(SV::StoredFieldCaptionToDisplay(QLatin1String(c.stored)), QLatin1String(c.shown));
        EXPECT_EQ(SV::DisplayFieldCaptionToStored(QLatin1String(c.shown)), QLatin1String(c.storedAgain));
    }
    // An old caption handed in as if it were the shown one is also stored in its current form, so
    // saving does not bring the old one back.
    EXPECT_EQ(SV::DisplayFieldCaptionToStored(QStringLiteral("Family/Traveler Name")),
              QStringLiteral("Traveler/Contact Name"));
}

} // namespace
