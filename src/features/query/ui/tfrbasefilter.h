#pragma once

#include "features/query/model/fieldoperation.h"
#include "features/query/model/managertypes.h"
#include "ui/tfrbase.h"
#include "ui/vlcomboedit.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class DataSet;
class QComboBox;
class QLineEdit;
class TCheckListObj;
class TCustomMoreFieldObj;
class TDateObj;
class TDecimalEdit;
class TFieldOpObj;
class TIntValObj;
class TIntervalComboBox;
class TIntervalObj;
class TLookupComboBox;
class TLookupObj;
class TManagerQueryBuffer;
class TMoreFieldsBox;
class TNumEdit;
class TNumObj;
class TOpComboCheckObj;
class TStrObj;
class TVlDateEdit;

/// What a filter frame found wrong: one line per error; the control to focus belongs to the first line.
struct FilterErrors
{
    QStringList lines;
    QPointer<QWidget> firstObject;

    /// A look-up's list of matches is down for the user's choice: nothing to say, but not accepted yet.
    bool choosing = false;

    void add(const QString &line, QWidget *object = nullptr)
    {
        if (lines.isEmpty())
            firstObject = object;
        lines << line;
    }
    /// Adds `line` when the look-up holds text that names no record once searched.
    void addUnmatched(TVLBaseComboEdit *lookUp, const QString &line)
    {
        if (lookUp->text().trimmed().isEmpty() || !lookUp->Unresolved())
            return;
        if (lookUp->Choosing())
            choosing = true;
        else
            add(line, lookUp);
    }
    bool isEmpty() const { return lines.isEmpty() && !choosing; }
};

/**
 * Base of every filter tab of the query managers. A frame moves its
 * criteria between its controls and the query buffer, writes and reads them
 * as saved-view CONTROL rows (CONTROLID = FrameGroupNo + the control's tag),
 * words them as summary lines, validates them and tells whether the user
 * changed them. Loading (LoadingFrame() above 0) never marks the filter
 * changed.
 */
class TfrBaseFilter : public TfrBase
{
    Q_OBJECT

public:
    explicit TfrBaseFilter(QWidget *parent = nullptr);

    int FrameGroupNo() const { return m_frameGroupNo; }
    void SetFrameGroupNo(int groupNo) { m_frameGroupNo = groupNo; }
    bool FilterChanged() const { return m_filterChanged; }
    /// Ignored while the frame loads.
    void SetFilterChanged(bool changed);
    /// False while the owning level-3 form resets itself for a new filter.
    bool Initialized() const { return m_initialized; }
    void SetInitialized(bool initialized) { m_initialized = initialized; }

    void DoOnCreateFrame() override;
    /// The manager of the owning query form; mNone outside one.
    virtual TManager OwnerManagerType() const;
    virtual void SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo);
    /// Reads the rows of the frame's thousand from the current one and leaves the first row after them current.
    virtual void ReadControlsFromDataSet(DataSet &controls);
    virtual void FiltersToStrings(QStringList &lines);
    virtual void ValidateFrame(FilterErrors &errors);
    virtual void SaveToBuffer(TManagerQueryBuffer &buffer);
    virtual void LoadFromBuffer(TManagerQueryBuffer &buffer);

    /// False for a hidden frame and for a frame whose tab is hidden: its criteria must not reach the query.
    bool AllowSaveFrameToBuffer() const;

    // A control's value into criterion objects: the operator object (when given) takes `op` when the control
    // (for a range: either control) has text, else foNoOp.
    static void ControlToBufferObj(const QLineEdit &edit, TFieldOperation op, TStrObj &obj, TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(const QComboBox &combo, TFieldOperation op, TStrObj &obj,
                                   TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(const QLineEdit &edit, TFieldOperation op, TNumObj &obj, TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(TNumEdit &edit, TFieldOperation op, TIntValObj &obj, TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(const QLineEdit &from, const QLineEdit &to, TFieldOperation op, TNumObj &fromObj,
                                   TNumObj &toObj, TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(TNumEdit &from, TNumEdit &to, TFieldOperation op, TNumObj &fromObj, TNumObj &toObj,
                                   TFieldOpObj *opObj = nullptr);
    /// The amounts in units of 10^-Decimals, as the edits hold them.
    static void ControlToBufferObj(TDecimalEdit &from, TDecimalEdit &to, TFieldOperation op, TNumObj &fromObj,
                                   TNumObj &toObj, TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(TVlDateEdit &from, TVlDateEdit &to, TFieldOperation op, TDateObj &fromObj,
                                   TDateObj &toObj, TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(const TIntervalComboBox &from, const TIntervalComboBox &to, TFieldOperation op,
                                   TIntervalObj &fromObj, TIntervalObj &toObj, TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(const TLookupComboBox &combo, TFieldOperation op, TLookupObj &obj,
                                   TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(const TLookupComboBox &combo, TFieldOperation op, TOpComboCheckObj &obj,
                                   TFieldOpObj *opObj = nullptr);
    /// A combo whose items carry record numbers as their data.
    static void ControlToBufferObj(const QComboBox &combo, TFieldOperation op, TOpComboCheckObj &obj,
                                   TFieldOpObj *opObj = nullptr);
    static void ControlToBufferObj(const TMoreFieldsBox &box, TFieldOperation op, TCustomMoreFieldObj &obj);
    static void ControlToBufferObj(const QComboBox &combo, TFieldOperation op, TCheckListObj &obj,
                                   TFieldOpObj *opObj = nullptr);
    /// Selects the item of the first checked entry; nothing checked leaves the combo as it is.
    static void BufferObjToControl(QComboBox &combo, const TCheckListObj &obj);

public slots:
    /// For the frames' change handlers.
    void MarkFilterChanged() { SetFilterChanged(true); }

protected:
    void ClearFrame() override;
    /**
     * The frames' read loop: with LoadingFrame() raised, resets the frame, then hands each row of the
     * frame's thousand to `load` with its tag (CONTROLID - FrameGroupNo) and moves on. A loader that
     * reads a run of rows leaves the cursor on its last row, or (a marketing list) on the first row
     * after the thousand.
     */
    void ReadControlRows(DataSet &controls, const std::function<void(int tag)> &load);

private:
    int m_frameGroupNo = 0;
    bool m_filterChanged = false;
    bool m_initialized = true;
};

/**
 * A one-line level-1 frame: two chosen fields and the values typed for them.
 */
class TfrBaseFilterLevel1 : public TfrBaseFilter
{
    Q_OBJECT

public:
    using TfrBaseFilter::TfrBaseFilter;

    QString FieldName1() const { return GetFieldName1(); }
    QString FieldName2() const { return GetFieldName2(); }
    QString FieldValue1() const { return GetFieldValue1(); }
    QString FieldValue2() const { return GetFieldValue2(); }

    /// Whether the control that just changed holds a value worth a quick query; true in the base.
    virtual bool IsComponentValid(QObject *sender);
    /// Re-applies the level-1 filter after a field chooser changed; nothing in the base.
    virtual void UpdateFilter(QObject *sender);
    /// Applies the logged-in user's limits to the frame's controls (after a reset).
    void ProcessLogin() { ProcessMyLogin(); }

protected:
    virtual QString GetFieldName1() const = 0;
    virtual QString GetFieldName2() const = 0;
    virtual QString GetFieldValue1() const = 0;
    virtual QString GetFieldValue2() const = 0;
};
