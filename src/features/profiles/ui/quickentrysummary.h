#pragma once

#include "features/profiles/ui/tfrbaseprofquickentry.h"

class QTreeWidgetItem;
class TfmProfQuickEntryDSP;

/**
 * The quick entry's summary panel: the fields the rules of the profile's type
 * require ("Required") or recommend that are still empty, on the page shown,
 * each a double click away from its field. The panel closes when nothing needs
 * saying; required fields left empty keep the user on the page.
 */
class QuickEntrySummary {
public:
    static constexpr int RequiredMarkSize = 8;

    explicit QuickEntrySummary(TfmProfQuickEntryDSP &form);

    /// Lists the empty fields again and opens or closes the panel.
    void Refresh();
    /// Whether the panel is open.
    bool PanelOpen() const;
    /// Focuses the field of a summary entry (what a double click does).
    void FocusField(QTreeWidgetItem *item);
    /// A required field is still empty where it stops the page from being left.
    bool MissingFieldsBlock() const;

private:
    void addEntries(QTreeWidgetItem *&root, const QString &title, const SummaryEntries &entries, bool first);
    void showPanel(bool open);

    TfmProfQuickEntryDSP &m_form;
    QTreeWidgetItem *m_requiredRoot = nullptr;
    QTreeWidgetItem *m_optionalRoot = nullptr;
    bool m_panelOpen = true;
};
