/*
 * Builds six rows of label, operator box and text edit for string criteria and moves their
 * contents to and from one tab of the query buffer. The constructor creates the controls; from
 * then on OpBoxes() and Edits() give them out as two parallel arrays, and loading, saving,
 * clearing and state updates pair them by index. That shared index is also the index into the
 * buffer's fields, so the order of the two arrays decides which criterion a value belongs to.
 * Edits by the user mark the filter as changed, and a new operator also refreshes the states of
 * the edits.
 */
#include "features/profiles/ui/tfrl3proffilterzrd.h"

#include "features/profiles/model/zrdfieldstabbuffer.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/tfieldopbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr int kZrdGroupBase = 19000;

} // namespace

TfrL3ProfFilterZRD::TfrL3ProfFilterZRD(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterZRD"));
    SetFrameGroupNo(kZrdGroupBase);
    auto *grid = new QGridLayout(this);
    // The first three members are references to the frame's own pointers, so assigning r.label,
    // r.op or r.edit below fills lbBusAffil, fbBusAffil and so on.
    const struct
    {
        QLabel *&label;
        TFieldOpBox *&op;
        QLineEdit *&edit;
        const char *name;
        const char *caption;
    } rows[] = {{lbBusAffil, fbBusAffil, edBusAffil, "BusAffil", "Business Affil"},
                {lbOther, fbOther, edOther, "Other", "Other"},
                {lbNotes, fbNotes, edNotes, "Notes", "Notes"},
                {lbAddlNotes, fbAddlNotes, edAddlNotes, "AddlNotes", "Add'l Notes"},
                {lbStmtRemarks, fbStmtRemarks, edStmtRemarks, "StmtRemarks", "Stmt Remarks"},
                {lbTravelPref, fbTravelPref, edTravelPref, "TravelPref", "Travel Pref"}};
    int row = 0;
    for (const auto &r : rows) {
        const QString name = QLatin1String(r.name);
        r.label = new QLabel(QLatin1String(r.caption), this);
        r.label->setObjectName(QStringLiteral("lb") + name);
        r.op = new TFieldOpBox(this);
        r.op->setObjectName(QStringLiteral("fb") + name);
        r.op->SetDataKind(dkString);
        // Tags follow the row position: row 0 gets 1 and 2, row 5 gets 11 and 12. Inserting or
        // moving a row therefore renumbers the controls after it.
        SaveViewDatasetFuncs::SetControlTag(r.op, 2 * row + 1);
        r.edit = new QLineEdit(this);
        r.edit->setObjectName(QStringLiteral("ed") + name);
        SaveViewDatasetFuncs::SetControlTag(r.edit, 2 * row + 2);
        r.label->setBuddy(r.op);
        grid->addWidget(r.label, row, 0);
        grid->addWidget(r.op, row, 1);
        grid->addWidget(r.edit, row, 2);
        connect(r.op, &QComboBox::currentIndexChanged, this, [this] {
            MarkFilterChanged();
            UpdateControlStates();
        });
        connect(r.edit, &QLineEdit::textChanged, this, &TfrBaseFilter::MarkFilterChanged);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
}

std::array<TFieldOpBox *, TfrL3ProfFilterZRD::FieldCount> TfrL3ProfFilterZRD::OpBoxes() const
{
    // Must stay in step with Edits() and with the buffer's fields; swapping two entries here alone
    // would store an operator beside another field's text.
    return {fbBusAffil, fbOther, fbNotes, fbAddlNotes, fbStmtRemarks, fbTravelPref};
}

std::array<QLineEdit *, TfrL3ProfFilterZRD::FieldCount> TfrL3ProfFilterZRD::Edits() const
{
    return {edBusAffil, edOther, edNotes, edAddlNotes, edStmtRemarks, edTravelPref};
}

void TfrL3ProfFilterZRD::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    const LoadingScope loading(*this);
    SetFrameGroupNo(kZrdGroupBase);
    UpdateControlStates();
}

void TfrL3ProfFilterZRD::Translate()
{
    LoadTranslations();
}

void TfrL3ProfFilterZRD::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    // Clearing an edit emits textChanged and so reaches MarkFilterChanged, which is why the
    // loading scope is opened before the controls are touched.
    const LoadingScope loading(*this);
    for (QLineEdit *edit : Edits())
        edit->clear();
    for (TFieldOpBox *op : OpBoxes())
        op->SetFieldOp(foNoOp);
    // A box that already stood at foNoOp emits no index change, so the states are brought up to
    // date here in any case.
    UpdateControlStates();
}

void TfrL3ProfFilterZRD::UpdateControlStates()
{
    const auto ops = OpBoxes();
    const auto edits = Edits();
    for (std::size_t i = 0; i < ops.size(); ++i)
        SetReadOnlyByOp(ops[i], {edits[i]});
    // Runs after the loop, when each edit already has the state its operator calls for.
    ClearInactiveValues();
}

void TfrL3ProfFilterZRD::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    auto &tab = ProfFilterFrames::TabOf<TZRDFieldsTabBuffer2>(buffer, QStringLiteral("TZRDFieldsTabBuffer2"));
    const auto ops = OpBoxes();
    const auto edits = Edits();
    // Operator and text are stored as they stand, without trimming.
    for (std::size_t i = 0; i < ops.size(); ++i)
        tab.fields[i].op = ops[i]->GetFieldOp();
    for (std::size_t i = 0; i < edits.size(); ++i)
        tab.fields[i].text = edits[i]->text();
}

void TfrL3ProfFilterZRD::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    const auto &tab = ProfFilterFrames::TabOf<TZRDFieldsTabBuffer2>(buffer, QStringLiteral("TZRDFieldsTabBuffer2"));
    const auto ops = OpBoxes();
    const auto edits = Edits();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // Without the blocker each operator change would run UpdateControlStates while the edits
        // still hold the text from before the load. The single call at the end does that work once
        // operators and texts are both in place.
        const QSignalBlocker quiet(ops[i]);
        ops[i]->SetFieldOp(tab.fields[i].op);
    }
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(tab.fields[i].text);
    UpdateControlStates();
}
