#pragma once

#include "data/userpermissions.h"
#include "features/query/model/managerlogin.h"
#include "features/query/model/managertypes.h"
#include "ui/tfmksbase.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class DataSet;
class QPushButton;
class QTabWidget;
class QWidget;
class TfrBase;
class TfrBaseFilter;
class LoginRights;
class TManagerQueryBuffer;
class TStreamList;

/**
 * Base of the tabbed level-2 and level-3 filter dialogs: one filter frame
 * per tab, made when its tab is first shown, and one query buffer the frames
 * save into on OK and load from. OK validates the frames in the order they
 * were made and stops at the first one with errors (its lines in one box,
 * its tab active, its control focused); a frame whose tab is hidden is reset
 * before the frames save, so its criteria never reach the buffer.
 */
class TfmBaseQuery : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBaseQuery(QWidget *parent = nullptr);
    ~TfmBaseQuery() override;

    QTabWidget *pcTabs = nullptr;
    QWidget *pnlBottom = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnReset = nullptr;

    /// True when any filter frame's flag is; writing sets it on every frame (a loading frame ignores it).
    bool FilterChanged() const;
    void SetFilterChanged(bool changed);
    /// False while the manager loads a stored level-2 state into the form.
    bool InitializedL2() const { return m_initializedL2; }
    void SetInitializedL2(bool initialized) { m_initializedL2 = initialized; }
    /// Made on first use by CreateQueryBuffer().
    TManagerQueryBuffer &QueryBuffer();
    TManager ManagerType();
    /// The frames made so far, in the order they were made.
    QList<TfrBase *> FilterFrames() const;

    /// Places `frame` (owned by the form through its parent) on `tabSheet`, prepares it and loads the buffer.
    TfrBase *AddFilterFrame(TfrBase *frame, QWidget *tabSheet);
    /// The buffer reads `stream`; every frame resets and loads from it. Failures reach the caller.
    void LoadFromStream(const QByteArray &stream);
    QByteArray SaveToStream();
    void SaveFramesToBuffer();
    void SetInitializedL3(bool initialized);

    virtual void SaveFrameToBuffer(TfrBase *frame);
    virtual void AfterFilterFrameCreated(TfrBase *frame);
    /// OK closes the dialog only when this answers true; true in the base.
    virtual bool CanAcceptQuery();
    virtual void ReadControlsFromDataset(DataSet &controls) = 0;
    virtual void WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo) = 0;
    /// The form's filter as text lines; nothing in the base.
    virtual void GenComments(QStringList &lines);

public slots:
    void btnOkClick();
    void btnResetClick();

protected:
    virtual std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() = 0;
    /// Makes the frame of `tabSheet` (usually through AddFilterFrame) when it does not exist yet.
    virtual void ShowActiveTab(QWidget *tabSheet) = 0;

    void FormCreate() override;
    void ClearForm() override;
    void showEvent(QShowEvent *event) override;
    void pcTabsChange(int index);

private:
    void fitToContent();

    std::unique_ptr<TManagerQueryBuffer> m_queryBuffer;
    QList<QPointer<TfrBase>> m_frames;
    bool m_initializedL2 = true;
};

/**
 * A level-2 filter dialog: the frames write and read the saved view's
 * CONTROL rows and give the comment lines of the manager's Level 2 tab.
 */
class TfmBaseQueryL2 : public TfmBaseQuery
{
    Q_OBJECT

public:
    explicit TfmBaseQueryL2(QWidget *parent = nullptr);

    /// Hands each row to the frame of its thousand; a row no frame takes is passed over.
    void ReadControlsFromDataset(DataSet &controls) override;
    void WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo) override;
    /// The frames' lines in comment order, or the all-records line when there are none.
    void GenComments(QStringList &lines) override;

    /// Sets the frames from the two level-1 choices.
    virtual void DecodeLevel1Query(const QString &fieldName1, const QString &fieldValue1, const QString &fieldName2,
                                   const QString &fieldValue2) = 0;

protected:
    /// The frames' class names in comment order.
    virtual void FillCommentsFrameOrder(QStringList &order) = 0;
    virtual void GetAllRecordsComment(QString &text) = 0;

private:
    QStringList m_commentsFrameOrder;
    bool m_commentsOrderBuilt = false;
};

/**
 * A level-3 filter dialog: it edits one filter of the manager's list at a
 * time. The list is a set of lines ("n. summary") and the streams they
 * describe, kept in step by Add, Duplicate and Modify.
 */
class TfmBaseQueryL3 : public TfmBaseQuery
{
    Q_OBJECT

public:
    explicit TfmBaseQueryL3(QWidget *parent = nullptr);

    /// -1 after creation; the manager sets the number of the other filters before each dialog.
    int QueryBufferCount() const { return m_queryBufferCount; }
    void SetQueryBufferCount(int count) { m_queryBufferCount = count; }

    /// A level-3 view stores the buffer, not the frames.
    void ReadControlsFromDataset(DataSet &controls) override;
    void WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo) override;
    void SummarizeStr(QString &text);

    /// A new filter; on OK its stream and line are appended.
    bool AddNewDlg(QStringList &boxItems, TStreamList &dlgStreams);
    /// A new filter starting from filter `itemIndex`; false without a list or a choice.
    bool DupeNewDlg(QStringList &boxItems, int itemIndex, TStreamList &dlgStreams);
    /// Filter `index` edited in place; false without a list or a choice.
    bool ModifyDlg(QStringList &boxItems, int index, TStreamList &dlgStreams);

protected:
    void FormCreate() override;
    /// Shows the dialog modally and answers its result.
    virtual int RunModal();

private:
    QString numberedLine(int number);

    int m_queryBufferCount = -1;
};

/// The login's restrictions as the query buffers read them.
TKSUserPermissions QueryPermissionsOf(const LoginRights *login);
/// The login a manager's filters are made for: its restrictions, its name and whether it is SYSDBA
/// (unrestricted without one).
ManagerLogin QueryManagerLoginOf(const LoginRights *login);
