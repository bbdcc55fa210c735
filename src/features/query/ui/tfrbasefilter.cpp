/*
 * Moves filter criteria between the edit controls of a frame and the criterion objects of a query
 * buffer, and loads a frame's controls from stored rows. Each ControlToBufferObj overload follows
 * one pattern: it sets the operator according to whether the control holds anything, then copies
 * the value. ReadControlRows walks the rows that belong to the frame and hands each one's tag to a
 * loader. A changed flag records edits, but not while the frame is loading.
 */
#include "features/query/ui/tfrbasefilter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// An empty control turns the operator into foNoOp whatever op was passed, so a blank field does
// not carry a comparison. A null opObj is allowed and skips this step.
void setOp(TFieldOpObj *opObj, bool hasText, TFieldOperation op)
{
    if (opObj)
        opObj->SetFieldOp(hasText ? op : foNoOp);
}

} // namespace

TfrBaseFilter::TfrBaseFilter(QWidget *parent) : TfrBase(parent) {}

void TfrBaseFilter::SetFilterChanged(bool changed)
{
    // Filling controls from stored data would otherwise count as an edit by the user.
    if (LoadingFrame() > 0)
        return;
    m_filterChanged = changed;
}

void TfrBaseFilter::ClearFrame()
{
    TfrBase::ClearFrame();
    // Written directly, not through SetFilterChanged, which would ignore the call during a load.
    // It comes after the base call so that changes made by the clearing do not leave the flag set.
    m_filterChanged = false;
}

void TfrBaseFilter::DoOnCreateFrame()
{
    TfrBase::DoOnCreateFrame();
    // A new frame shows from its top: each of its scrolling pages (and lists of rows) starts at its first line.
    for (QScrollArea *area : findChildren<QScrollArea *>())
        area->verticalScrollBar()->setValue(0);
    Translate();
}

TManager TfrBaseFilter::OwnerManagerType() const
{
    // The nearest enclosing query form decides; a frame that has no such form above it gets mNone.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *form = qobject_cast<TfmBaseQuery *>(w))
            return form->ManagerType();
    return TManager::mNone;
}

// The six bodies from here to LoadFromBuffer are empty: at this level a frame stores nothing,
// reads nothing and reports no errors.
void TfrBaseFilter::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrBaseFilter::ReadControlsFromDataSet(DataSet &) {}

void TfrBaseFilter::FiltersToStrings(QStringList &) {}

void TfrBaseFilter::ValidateFrame(FilterErrors &) {}

void TfrBaseFilter::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrBaseFilter::LoadFromBuffer(TManagerQueryBuffer &) {}

bool TfrBaseFilter::AllowSaveFrameToBuffer() const
{
    // isHidden is true only for a frame hidden itself. A test of isVisible would also drop frames
    // that merely sit on a tab not in front.
    if (isHidden())
        return false;
    QWidget *page = parentWidget();
    QWidget *stack = page ? page->parentWidget() : nullptr;
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is two levels above
    // the page. Only a frame placed directly on a page is matched; for other parents the answer is
    // true.
    if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
        tabs && qobject_cast<QStackedWidget *>(stack)) {
        const int index = tabs->indexOf(page);
        return index < 0 || tabs->isTabVisible(index);
    }
    return true;
}

void TfrBaseFilter::ReadControlRows(DataSet &controls, const std::function<void(int tag)> &load)
{
    // Opened before ResetFrame so that the reset counts as loading too. The reset happens even
    // when no row belongs to this frame.
    LoadingScope loading(*this);
    ResetFrame();
    const QString idField = QStringLiteral("CONTROLID");
    const auto inFrame = [&] {
        const int id = controls.fieldByName(idField).asInteger();
        // A frame owns the 999 numbers above its group number. With group 3000, row 3012 is loaded
        // as tag 12, while 3000 and 4000 lie outside.
        return id > m_frameGroupNo && id < m_frameGroupNo + 1000;
    };
    // Starts at the current row and stops at the first foreign one, leaving the dataset there. The
    // frame's rows must therefore be adjacent and the dataset already positioned on them.
    while (!controls.eof() && inFrame()) {
        load(controls.fieldByName(idField).asInteger() - m_frameGroupNo);
        if (controls.eof() || !inFrame())
            break; // the loader has read past its rows already
        controls.next();
    }
}

// ---- control values into criterion objects

void TfrBaseFilter::ControlToBufferObj(const QLineEdit &edit, TFieldOperation op, TStrObj &obj, TFieldOpObj *opObj)
{
    setOp(opObj, !edit.text().isEmpty(), op);
    obj.SetText(edit.text());
}

void TfrBaseFilter::ControlToBufferObj(const QComboBox &combo, TFieldOperation op, TStrObj &obj, TFieldOpObj *opObj)
{
    setOp(opObj, !combo.currentText().isEmpty(), op);
    obj.SetText(combo.currentText());
}

void TfrBaseFilter::ControlToBufferObj(const QLineEdit &edit, TFieldOperation op, TNumObj &obj, TFieldOpObj *opObj)
{
    setOp(opObj, !edit.text().isEmpty(), op);
    obj.SetText(edit.text());
}

void TfrBaseFilter::ControlToBufferObj(TNumEdit &edit, TFieldOperation op, TIntValObj &obj, TFieldOpObj *opObj)
{
    setOp(opObj, !edit.text().isEmpty(), op);
    obj.SetValue(edit.Value());
}

void TfrBaseFilter::ControlToBufferObj(const QLineEdit &from, const QLineEdit &to, TFieldOperation op,
                                       TNumObj &fromObj, TNumObj &toObj, TFieldOpObj *opObj)
{
    // One filled end is enough to switch the operator on; the other end is stored as empty text.
    setOp(opObj, !from.text().isEmpty() || !to.text().isEmpty(), op);
    fromObj.SetText(from.text());
    toObj.SetText(to.text());
}

namespace {

template<typename Edit>
void numberRange(Edit &from, Edit &to, TFieldOperation op, TNumObj &fromObj, TNumObj &toObj, TFieldOpObj *opObj)
{
    setOp(opObj, !from.text().isEmpty() || !to.text().isEmpty(), op);
    for (auto [edit, obj] : {std::pair<Edit *, TNumObj *>{&from, &fromObj}, {&to, &toObj}}) {
        // A blank end is stored as empty text, not as the number 0. With a blank start and an end
        // of 50, fromObj stays empty and toObj gets 50.
        if (edit->text().isEmpty())
            obj->SetText(QString());
        else
            obj->SetValue(double(edit->Value()));
    }
}

} // namespace

void TfrBaseFilter::ControlToBufferObj(TNumEdit &from, TNumEdit &to, TFieldOperation op, TNumObj &fromObj,
                                       TNumObj &toObj, TFieldOpObj *opObj)
{
    numberRange(from, to, op, fromObj, toObj, opObj);
}

void TfrBaseFilter::ControlToBufferObj(TDecimalEdit &from, TDecimalEdit &to, TFieldOperation op, TNumObj &fromObj,
                                       TNumObj &toObj, TFieldOpObj *opObj)
{
    numberRange(from, to, op, fromObj, toObj, opObj);
}

void TfrBaseFilter::ControlToBufferObj(TVlDateEdit &from, TVlDateEdit &to, TFieldOperation op, TDateObj &fromObj,
                                       TDateObj &toObj, TFieldOpObj *opObj)
{
    // The texts decide whether the operator applies; the adapters do the conversion of each end.
    setOp(opObj, !from.text().isEmpty() || !to.text().isEmpty(), op);
    FilterValueAdapters::GetControlValues(fromObj, from);
    FilterValueAdapters::GetControlValues(toObj, to);
}

void TfrBaseFilter::ControlToBufferObj(const TIntervalComboBox &from, const TIntervalComboBox &to,
                                       TFieldOperation op, TIntervalObj &fromObj, TIntervalObj &toObj,
                                       TFieldOpObj *opObj)
{
    setOp(opObj, !from.currentText().isEmpty() || !to.currentText().isEmpty(), op);
    FilterValueAdapters::GetControlValues(fromObj, from);
    FilterValueAdapters::GetControlValues(toObj, to);
}

void TfrBaseFilter::ControlToBufferObj(const TLookupComboBox &combo, TFieldOperation op, TLookupObj &obj,
                                       TFieldOpObj *opObj)
{
    const qint64 objectNo = combo.ObjectNo();
    // Typed text counts even without a chosen object: number 0 with some text still sets the
    // operator, and both are assigned.
    setOp(opObj, objectNo >= 1 || !combo.currentText().isEmpty(), op);
    obj.Assign(objectNo, combo.currentText());
}

void TfrBaseFilter::ControlToBufferObj(const TLookupComboBox &combo, TFieldOperation op, TOpComboCheckObj &obj,
                                       TFieldOpObj *opObj)
{
    // Cleared first, so the object ends with one entry at most and an empty combo leaves none.
    obj.Clear();
    const qint64 objectNo = combo.ObjectNo();
    const bool chosen = objectNo > 0 || !combo.currentText().isEmpty();
    setOp(opObj, chosen, op);
    if (chosen)
        obj.Add(combo.currentText(), objectNo);
}

void TfrBaseFilter::ControlToBufferObj(const QComboBox &combo, TFieldOperation op, TOpComboCheckObj &obj,
                                       TFieldOpObj *opObj)
{
    obj.Clear();
    const bool hasText = !combo.currentText().isEmpty();
    setOp(opObj, hasText, op);
    // Text typed into an editable combo may match no item; the index is then -1 and the entry gets
    // number 0.
    if (hasText)
        obj.Add(combo.currentText(), combo.currentIndex() >= 0 ? combo.currentData().toLongLong() : 0);
}

void TfrBaseFilter::ControlToBufferObj(const TMoreFieldsBox &box, TFieldOperation op, TCustomMoreFieldObj &obj)
{
    // Each box adds an entry, blank ones with foNoOp, so entry i still belongs to box i. The
    // operator is kept per entry, which is why there is no separate operator object.
    obj.SetCount(0);
    for (int i = 0; i < box.Count(); ++i) {
        const QString text = box.ComboBoxes(i)->currentText();
        obj.Add(text, text.isEmpty() ? foNoOp : op);
    }
}

void TfrBaseFilter::ControlToBufferObj(const QComboBox &combo, TFieldOperation op, TCheckListObj &obj,
                                       TFieldOpObj *opObj)
{
    // Earlier checks go first, even when the combo is empty and the method returns early.
    obj.Reset();
    const QString text = combo.currentText();
    setOp(opObj, !text.isEmpty(), op);
    if (text.isEmpty())
        return;
    for (int i = 0; i < obj.Count(); ++i)
        if (obj.GetItems(i).compare(text, Qt::CaseInsensitive) == 0)
            obj.SetChecked(i, true);
}

void TfrBaseFilter::BufferObjToControl(QComboBox &combo, const TCheckListObj &obj)
{
    for (int i = 0; i < obj.Count(); ++i)
        if (obj.GetChecked(i)) {
            // Only the first checked item is shown, since a combo holds one choice.
            // MatchFixedString ignores case, like the comparison in the opposite direction. With
            // nothing checked, or no such text in the list, the combo keeps its selection.
            const int at = combo.findText(obj.GetItems(i), Qt::MatchFixedString);
            if (at >= 0)
                combo.setCurrentIndex(at);
            return;
        }
}

// ---- level 1

bool TfrBaseFilterLevel1::IsComponentValid(QObject *)
{
    // At this level every component is accepted, null included, as the argument is not looked at.
    return true;
}

void TfrBaseFilterLevel1::UpdateFilter(QObject *) {}
