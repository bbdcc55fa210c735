/*
 * Shows one editable combo per readable category and turns each non-empty text into an equality
 * criterion. Two numberings meet here: the position of a row in the box, which depends on access
 * rights, and the category number, which does not. Loading and saving go through bufferRowOf or
 * IndexOfCatNo to get from one to the other. buildRows has to run first, since the other methods
 * walk the rows it made and do nothing while the box is empty.
 */
#include "features/profiles/ui/tfrproffiltermorefields.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/morefieldtabbuffer.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "util/lookupstring.h"

#include "data/debuglog.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace SV = SaveViewDatasetFuncs;

namespace {

// Must equal the box's object name in capitals, because SaveControlsToDataSet builds its row names
// from objectName() and reading compares against this text.
const QString kRowName = QStringLiteral("MFMOREFIELDS");
constexpr int kBoxTag = 1;


/// The query's row of category `catNo` (row i is category i + 1).
int bufferRowOf(int catNo)
{
    // Category 1 maps to row 0 and category 5 to row 4. A category number of 0 gives -1, which
    // callers test for before they index.
    return catNo - 1;
}

} // namespace

TfrProfFilterMoreFields::TfrProfFilterMoreFields(QWidget *parent)
    : TfrBaseFilter(parent), mfMoreFields(new TMoreFieldsBox(this)), hcMoreFields(new THyperControler(this))
{
    setObjectName(QStringLiteral("frProfFilterMoreFields"));
    SetFrameGroupNo(5000);
    mfMoreFields->setObjectName(QStringLiteral("mfMoreFields"));
    SV::SetControlTag(mfMoreFields, kBoxTag);
    mfMoreFields->SetTopOffset(8);
    mfMoreFields->SetLeftOffset(12);
    mfMoreFields->SetRightOffset(12);
    mfMoreFields->SetVertGap(8);
    hcMoreFields->SetMasterColor(QColor(Qt::blue));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mfMoreFields);
}

// Null without a cache. The pointer refers to the cache's own list, so it is fetched anew when
// needed and not kept.
const TMoreFieldsCats *TfrProfFilterMoreFields::cats()
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmMoreFieldCats().MoreFieldCats() : nullptr;
}

void TfrProfFilterMoreFields::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    const LoadingScope loading(*this);
    SetFrameGroupNo(5000);
    buildRows();
}

void TfrProfFilterMoreFields::buildRows()
{
    // Cleared before the check for a list, so that without a cache no rows of an earlier build
    // remain.
    mfMoreFields->Clear();
    const TMoreFieldsCats *list = cats();
    if (!list)
        return;
    TKSCache *cache = Cache();
    const TMoreFieldItemsList *items = cache ? &cache->dmMoreFieldCats().MoreFieldsItems() : nullptr;
    // Each change checks the whole text against the category's format and length.
    mfMoreFields->SetCategories([] { return cats(); }, TMoreFieldsBox::TTextCheck::tcOnChange);
    for (int i = 0; i < list->Count(); ++i) {
        const TMoreFieldsCat *cat = list->GetItems(i);
        // Categories without read access get no row at all; those without write access get one,
        // with the last argument of Add set to true.
        if (!cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        const int catNo = cat->CategoryNo();
        // The caption number counts the whole list, hidden categories included. If the second of
        // three is not readable, the captions start with "1. " and "3. ".
        mfMoreFields->Add(QString::number(i + 1) + QStringLiteral(". ") + cat->CategoryName(), catNo,
                          !cat->Access().testFlag(TSecAccessType::atWrite));
        // Add appends, so the new row is the last one. It can be lower than i once a category has
        // been skipped.
        const int row = mfMoreFields->Count() - 1;
        if (items) {
            const int at = items->IndexOfCatNo(catNo);
            if (at >= 0)
                mfMoreFields->SetPickList(row, items->GetMoreFieldItems(at).texts());
        }
        // The caption links to the user-defined lists editor, which this screen does not open.
        THyperLabel *label = mfMoreFields->Labels(row);
        label->SetBufferID(catNo);
        label->SetMasterControler(hcMoreFields);
        // editTextChanged reports typing as well as picks from the list, so one connection covers
        // both.
        connect(mfMoreFields->ComboBoxes(row), &QComboBox::editTextChanged, this, &TfrBaseFilter::MarkFilterChanged);
    }
}

void TfrProfFilterMoreFields::Translate()
{
    LoadTranslations();
}

void TfrProfFilterMoreFields::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        QComboBox *combo = mfMoreFields->ComboBoxes(i);
        // Keeps the reset from reaching MarkFilterChanged through editTextChanged.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

void TfrProfFilterMoreFields::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    TMoreFieldTabBuffer2 &tab = ProfFilterFrames::TabOf<TMoreFieldTabBuffer2>(buffer, QStringLiteral("TMoreFieldTabBuffer2"));
    // Every row is reset first, also those of categories that have no row on screen, so a
    // criterion held from before cannot survive unseen. The captions are left as they are.
    for (TMoreFieldTabBuffer2::Row &row : tab.rows) {
        row.op = foNoOp;
        row.text.clear();
    }
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        const QString text = mfMoreFields->ComboBoxes(i)->currentText();
        if (text.isEmpty())
            continue;
        const int at = bufferRowOf(mfMoreFields->MoreFieldsCatNo().at(i));
        if (at < 0)
            continue;
        // Rows are addressed by category, so gaps are filled with blank ones. With three rows
        // present and category 5 to store, at is 4 and two rows are appended.
        while (tab.rows.size() <= at)
            tab.rows.append(TMoreFieldTabBuffer2::Row{});
        TMoreFieldTabBuffer2::Row &row = tab.rows[at];
        // A caption already in the buffer is kept; the label's text only fills an empty one.
        if (row.caption.isEmpty())
            row.caption = mfMoreFields->Labels(i)->text();
        row.text = text;
        row.op = foEqual;
    }
}

void TfrProfFilterMoreFields::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    const TMoreFieldTabBuffer2 &tab = ProfFilterFrames::TabOf<TMoreFieldTabBuffer2>(buffer, QStringLiteral("TMoreFieldTabBuffer2"));
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        const int at = bufferRowOf(mfMoreFields->MoreFieldsCatNo().at(i));
        // The buffer may hold fewer rows than there are categories, so the bounds are tested
        // before the operation. A row with foNoOp empties the combo instead of leaving its old
        // text.
        const bool has = at >= 0 && at < tab.rows.size() && tab.rows.at(at).op != foNoOp;
        QComboBox *combo = mfMoreFields->ComboBoxes(i);
        const QSignalBlocker quiet(combo);
        combo->setEditText(has ? tab.rows.at(at).text : QString());
    }
}

void TfrProfFilterMoreFields::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    const QString name = mfMoreFields->objectName().toUpper();
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        const QString text = mfMoreFields->ComboBoxes(i)->currentText();
        const int at = bufferRowOf(mfMoreFields->MoreFieldsCatNo().at(i));
        // The row name carries the category, not the place on screen: text for category 5 is
        // written under "MFMOREFIELDS.4".
        if (!text.isEmpty() && at >= 0)
            SV::WriteViewControlText(controls, name + u'.' + QString::number(at), dialogLinkNo,
                                     FrameGroupNo() + kBoxTag, text);
    }
}

void TfrProfFilterMoreFields::ReadControlsFromDataSet(DataSet &controls)
{
    ReadControlRows(controls, [&](int tag) {
        if (tag != kBoxTag || !SV::MatchViewControl(controls, kRowName, FrameGroupNo() + kBoxTag))
            return;
        const QString name = controls.fieldByName(QueryTables::ControlCols::ControlName).asString();
        const qsizetype dot = name.indexOf(u'.');
        bool ok = false;
        // For "MFMOREFIELDS.4" the dot is at 12, the tail gives 4, and the lookup is for category
        // 5. A name without a dot, with a tail that is no number or with a negative one ends at
        // row -1.
        const int at = dot < 0 ? -1 : name.mid(dot + 1).toInt(&ok);
        const int row = ok && at >= 0 ? mfMoreFields->IndexOfCatNo(at + 1) : -1;
        if (row < 0) {
            // A category this login does not see (or no longer there) keeps its value out of every other row.
            DebugLog().AddPriority(QStringLiteral("Saved view: row skipped: no more field for ") + name, 1);
            return;
        }
        QComboBox *combo = mfMoreFields->ComboBoxes(row);
        const QSignalBlocker quiet(combo);
        combo->setEditText(controls.fieldByName(QueryTables::ControlCols::TextValue).asString());
    });
}

void TfrProfFilterMoreFields::FiltersToStrings(QStringList &lines)
{
    const qsizetype start = lines.size();
    // Lines follow the order on screen and use the numbered captions of the labels.
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        const QString text = mfMoreFields->ComboBoxes(i)->currentText();
        if (!text.isEmpty())
            lines << TabBufferFuncs::EqualToSummary(mfMoreFields->Labels(i)->text(), text);
    }
    ProfFilterFrames::FrameLines(lines, start,
                                 LookupString(QStringLiteral("MOREFIELDSTABTEXT"), QStringLiteral("More Fields")));
}
