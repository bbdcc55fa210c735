#pragma once

#include "features/profiles/ui/tfrbaseprofiledsp.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTextEdit;
class QToolBar;
class QToolButton;
class QPrinter;
class QTextDocument;
class TdmSpellChecker;
class TdmProfileMandatoryClient;

/**
 * The profile's free-text remarks: a rich-text editor bound to KS_NOTES of
 * the profile's main row. It loads the stored kind (1 Windows-1252 text,
 * 2 RTF, 3 HTML, anything else recognised from the contents) and always
 * writes RTF, kind 2. The quick-entry form embeds the same frame.
 */
class TfrProfRemarksDSP : public TfrBaseProfileDSP
{
    Q_OBJECT

public:
    explicit TfrProfRemarksDSP(QWidget *parent = nullptr);
    ~TfrProfRemarksDSP() override;

    QTextEdit *Editor() const { return m_editor; }
    QToolBar *ToolBar() const { return m_toolBar; }
    QToolButton *PrintButton() const { return m_printButton; }
    QMenu *EditMenu() const { return m_editMenu; }
    /// The toolbar's Spell Check; null when the login may not use the spell checker.
    QAction *SpellCheckAction() const { return m_spellCheck; }
    /// The spell checking of the editor; null when the login may not use it.
    TdmSpellChecker *Checker() const { return m_checker; }

    /// "Print": the print dialog (no page range), then the remarks once per copy.
    void PrintClick();
    /// Prints `document` `copies` times onto `printer`, each copy from a new page; 0 prints nothing.
    static void PrintCopies(const QTextDocument &document, QPrinter &printer, int copies);
    /// "Spell Check": from the caret, or from the start when the user says so, through the checker's dialog.
    void SpellCheckClick();

    /// The frame sits on the quick-entry form: it keeps its colours and is never asked to check.
    void SetOnQuickEntry(bool onQuickEntry) { m_onQuickEntry = onQuickEntry; }
    bool OnQuickEntry() const { return m_onQuickEntry; }
    /// The profile rules the mandatory check reads; not owned, may be null (no rule then).
    void SetMandatoryRules(TdmProfileMandatoryClient *rules) { m_rules = rules; }
    /// How the profile form says its profile is inactive (inactive profiles skip the check).
    void SetInactiveTest(std::function<bool()> test) { m_inactiveTest = std::move(test); }
    /// Called when the check stops a save, so the form shows the remarks (quick view off).
    void SetQuickViewOff(std::function<void()> hook) { m_quickViewOff = std::move(hook); }

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrBaseProfileDSP::DoOnCreateFrame;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

    bool RemarksChanged() const;
    /// False also clears the editor's modified flag; true only sets the frame's.
    void SetRemarksChanged(bool changed);

    /// Whether the profile may be saved as far as the remarks rule goes; asks or
    /// tells the user when the remarks are empty.
    bool ProcessMandatoryFields();
    /// The editor holds no text at all (blanks count as text).
    bool IsEmpty() const;

    /// Enables the edit menu's commands for the editor's state (what opening the menu does).
    void UpdateEditMenu();

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    void editorChanged();

    QTextEdit *m_editor = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_printButton = nullptr;
    QMenu *m_editMenu = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_spellCheck = nullptr;
    TdmSpellChecker *m_checker = nullptr;
    bool m_remarksChanged = false;
    bool m_onQuickEntry = false;
    bool m_loading = false;
    TdmProfileMandatoryClient *m_rules = nullptr;
    std::function<bool()> m_inactiveTest;
    std::function<void()> m_quickViewOff;
};
