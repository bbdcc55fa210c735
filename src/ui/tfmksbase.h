#pragma once

#include "ui/tfmbasedlg.h"

#include <QPointer>

class QAction;
class QMenu;
class TFormStateReg;

/**
 * Base of every application form: read-only mode and its colours, the
 * record-changed flag with the loading guard, the reset and clear walks, the
 * saved window position and the entry in the main window's Windows menu.
 *
 * RecordChanged is set by any change in the form's editing controls (those
 * it watches, see watchOwnedEdits()) and in its frames, and is ignored while
 * a record loads (LoadingRecord() above 0), while ResetForm() runs and in
 * read-only mode. Clearing it is always accepted.
 */
class TfmKSBase : public TfmBaseDlg
{
    Q_OBJECT

public:
    explicit TfmKSBase(QWidget *parent = nullptr, bool modal = false);
    ~TfmKSBase() override;

    /// Raises LoadingRecord() for its lifetime (also when an exception leaves the scope).
    class LoadingScope
    {
    public:
        explicit LoadingScope(TfmKSBase &form) : m_form(form) { ++m_form.m_loadingRecord; }
        ~LoadingScope() { --m_form.m_loadingRecord; }
        LoadingScope(const LoadingScope &) = delete;
        LoadingScope &operator=(const LoadingScope &) = delete;

    private:
        TfmKSBase &m_form;
    };

    bool ReadOnlyMode() const { return m_readOnlyMode; }
    /// Colours the controls (ReadOnlyColor, or UnchangedColor when leaving)
    /// and enables or disables them through the form's hooks.
    void SetReadOnlyMode(bool readOnly);
    bool RecordChanged() const { return m_recordChanged; }
    void SetRecordChanged(bool changed);
    /**
     * Marks what the form holds now as what it filled in itself (a new record's defaults): RecordChanged()
     * stays as it is, so that the record can be saved, but nothing counts as typed until the next change.
     */
    void MarkChangesAsDefaults();
    /// RecordChanged() beyond the defaults the form filled in itself: what closing it must ask about.
    bool HasUnsavedEdits() const { return m_recordChanged && !m_onlyDefaults; }
    /// Above 0 while a record is read into the form.
    int LoadingRecord() const { return m_loadingRecord; }

    /// ResetComponents() and ClearForm(), with changes ignored meanwhile.
    void ResetForm();
    /// Restores, shows and raises the window (its sub-window in an MDI area).
    void BringFormToFront();
    /**
     * Adds an item with `menuCaption` to `parentMenu` that brings this form
     * to the front; it becomes the form's Windows-menu item and goes away
     * with the form. Does nothing without a menu. `imageIndex` is kept as
     * the item's data.
     */
    void LinkMenuItem(QMenu *parentMenu, const QString &menuCaption, int imageIndex);
    /// The item made by LinkMenuItem(), or nullptr.
    QAction *WindowMenuItem() const { return m_windowMenuItem; }
    /**
     * Colours a combo box (an editable one; a drop-down list keeps its
     * colour); any other control throws Exception "<form class>.SetControlColor
     * does not support <control class>".
     */
    void SetControlColor(const QColor &color, QWidget *control);

    /// Stores and restores the window's place under GetFormStateRegKey().
    void SaveFormState();
    void LoadFormState();

    /// Marks the record changed whenever `control` changes (a bound control: when the user edits it).
    void watchForChanges(QWidget *control);
    /// watchForChanges() on every editing control the form owns (frames watch their own).
    void watchOwnedEdits();

protected:
    /// Hook: walks the owned components for a reset; nothing in the base.
    virtual void ResetComponents(QWidget *component);
    /**
     * Empties the editing controls `component` owns, leaving frames to
     * themselves; controls bound to a field and those with the property
     * EditControls::KeepOnClearProperty keep their content.
     */
    virtual void ClearComponents(QWidget *component);
    virtual void InitControls();
    virtual void ClearForm();
    /// Hook: record forms colour their editing controls (see colorOwnedEdits()).
    virtual void SetColors(const QColor &color);
    /// Hook: forms enable or lock their editing controls (see setOwnedEditsReadOnly()).
    virtual void SetControlsEnabled(bool enabled);
    /// SetColors() with ChangedColor or UnchangedColor.
    virtual void RecordChangedColors(bool changed);
    /// The settings key of the window's place; empty (not kept) in the base.
    virtual QString GetFormStateRegKey();
    /// Hook: applies the logged-in user's rights to the controls.
    virtual void ProcessMyLogin();

    void FormCreate() override;

    /// Helpers for SetColors() and SetControlsEnabled(): every editing control the form owns.
    void colorOwnedEdits(const QColor &color);
    void setOwnedEditsReadOnly(bool readOnly);

private:
    bool m_readOnlyMode = false;
    bool m_resettingForm = false;
    bool m_recordChanged = false;
    bool m_recordChanging = false;
    bool m_onlyDefaults = false;
    bool m_destroying = false;
    int m_loadingRecord = 0;
    TFormStateReg *m_formStateReg = nullptr;
    QPointer<QAction> m_windowMenuItem;
};
