#pragma once

#include "ui/tfrbaserecord.h"

#include <QStringView>

#include <utility>
#include <vector>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TdmBranchClient;
class TfmBranchSettings;
struct BranchSettingsSources;

/**
 * Base of the pages of the Branch Settings window. A page reads and writes
 * the window's branch module; it is made the first time it shows, and the
 * window asks CanSaveFrame() before it saves and CanCloseFrame() before it
 * closes. A page keeps its own changed flag; the window reads them all.
 */
class TfrBaseBranch : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrBaseBranch(QWidget *parent = nullptr);

    TfmBranchSettings *BranchForm() const { return m_branchForm; }
    void SetBranchForm(QWidget *form);
    /// The branch form's module; nullptr without a branch form.
    TdmBranchClient *GetdmBranch() const;
    /// The branch form's sources; defaults without a branch form.
    const BranchSettingsSources &Sources() const;

    /// Takes `form` as branch form when it is one, then the base steps.
    virtual void DoOnCreateFrame(QWidget *form);
    /// Whether the window may save; a page may ask the user here.
    virtual bool CanSaveFrame();
    /// Whether the window may close; true here.
    virtual bool CanCloseFrame();
    /// Restores and stores the page's grid layout; nothing here.
    virtual void LoadColumns();
    virtual void SaveColumns();

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    TfmBranchSettings *m_branchForm = nullptr;
};

/**
 * Base of the five "Format Settings" pages: each reads and writes the
 * branch's print-settings row. Flags hold "Y" or "N" (only "Y" checks a
 * box); lists hold their item number, 1 for the first item.
 */
class TfrBaseBranchSetting : public TfrBaseBranch
{
    Q_OBJECT

public:
    explicit TfrBaseBranchSetting(QWidget *parent = nullptr);

    /// Puts the settings row in edit mode, writes the page into it and posts it.
    void SaveFrameToRecord() override;
    /// Each bound control from its column of the settings row.
    void LoadFrameFromData() override;
    /// Each bound column from its control.
    void WriteFrameToData() override;

protected:
    /// The print-settings row of the branch module.
    DataSet &Settings() const;
    /// A flag column: only "Y" checks the box; a checked box stores "Y", else "N".
    void bindFlag(QCheckBox *box, QStringView column);
    /// A list column: the item at the stored number less one (none outside the list); stores the index plus one.
    void bindList(QComboBox *list, QStringView column);
    /// A text column.
    void bindText(QLineEdit *edit, QStringView column);
    /// Every check box and list of the page disabled when read-only, its edits read-only.
    void SetControlsReadOnly(bool readOnly) override;
    /// Marks the page changed on every edit of its controls.
    void watchEdits();

private:
    std::vector<std::pair<QCheckBox *, QStringView>> m_flags;
    std::vector<std::pair<QComboBox *, QStringView>> m_lists;
    std::vector<std::pair<QLineEdit *, QStringView>> m_texts;
};
