#pragma once

#include "ui/tfrmbase.h"

/**
 * Base of every application frame (record tabs, list tabs, filter tabs,
 * panes). A frame shares the changed flag of its owner, the nearest form
 * (TfmKSBase) or frame (TfrBase) above it: a change in the frame, however
 * deeply nested, sets the owning form's RecordChanged once. A frame never
 * passes a cleared flag up; clearing is the owning form's business.
 *
 * Changes are ignored while the frame is filled (LoadingFrame() above 0),
 * while its owner frame is filled or its owner form loads a record, and in
 * read-only mode.
 *
 * Whoever places a frame calls DoOnCreateFrame() once it is in place, and
 * DoOnDestroyFrame() before it goes away.
 */
class TfrBase : public TfrmBase
{
    Q_OBJECT

public:
    explicit TfrBase(QWidget *parent = nullptr);
    ~TfrBase() override;

    /// Raises LoadingFrame() for its lifetime.
    class LoadingScope
    {
    public:
        explicit LoadingScope(TfrBase &frame) : m_frame(frame) { ++m_frame.m_loadingFrame; }
        ~LoadingScope() { --m_frame.m_loadingFrame; }
        LoadingScope(const LoadingScope &) = delete;
        LoadingScope &operator=(const LoadingScope &) = delete;

    private:
        TfrBase &m_frame;
    };

    bool ReadOnlyMode() const { return m_readOnlyMode; }
    /// Stores the flag, then EnterReadOnly() or LeaveReadOnly().
    void SetReadOnlyMode(bool readOnly);
    /// The owner's flag when the frame shares it, else the frame's own.
    bool RecordChanged() const;
    void SetRecordChanged(bool changed);
    bool OwnerRecordChanged() const { return m_ownerRecordChanged; }
    void SetOwnerRecordChanged(bool shared) { m_ownerRecordChanged = shared; }
    int LoadingFrame() const { return m_loadingFrame; }
    /// Filling this frame, or (when sharing the owner's flag) its owner frame or form.
    bool IsLoading() const;
    /// The form or frame that owns this frame, or nullptr.
    QWidget *Owner() const;

    /// ResetComponents() and ClearFrame() with LoadingFrame() raised.
    void ResetFrame();
    /// Ends the dialog that holds the frame with `result`.
    void SetParentModalResult(int result);

    virtual void DoOnCreateFrame();
    virtual void DoOnDestroyFrame();

    void watchForChanges(QWidget *control);
    /// watchForChanges() on every editing control the frame owns.
    void watchOwnedEdits();

protected:
    virtual bool CanSetRecordChanged(bool changed) const;
    /// Hooks of the reset and clear walks; nothing in the base (frames clear their own controls).
    virtual void ResetComponents(QWidget *component);
    virtual void ClearComponents(QWidget *component);
    /// SetColors(ReadOnlyColor), then SetControlsReadOnly(true).
    virtual void EnterReadOnly();
    /// SetColors(ChangedColor or UnchangedColor), then SetControlsReadOnly(false).
    virtual void LeaveReadOnly();
    virtual void InitControls();
    /// Hook: record frames lock or unlock their controls (see setOwnedEditsReadOnly()).
    virtual void SetControlsReadOnly(bool readOnly);
    /// Hook: record frames colour their controls (see colorOwnedEdits()).
    virtual void SetColors(const QColor &color);
    /// Colours an editable combo box; other controls throw (see TfmKSBase).
    void SetControlColor(const QColor &color, QWidget *control);
    virtual void ClearFrame();
    virtual void RecordChangedColors(bool changed);
    virtual void ProcessMyLogin();

    void colorOwnedEdits(const QColor &color);
    void setOwnedEditsReadOnly(bool readOnly);

private:
    bool m_readOnlyMode = false;
    bool m_recordChanged = false;
    bool m_ownerRecordChanged = true;
    bool m_recordChanging = false;
    bool m_destroying = false;
    int m_loadingFrame = 0;
};
