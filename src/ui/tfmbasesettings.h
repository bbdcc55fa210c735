#pragma once

#include "ui/tfmbasedlg.h"

#include <QHash>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

/**
 * A settings window: a tree of setting pages on the left and the page of
 * the selected node on the right. Each node carries a page code; the page of
 * a code is made the first time it is asked for. "OK" runs SaveSettings()
 * and closes; "Cancel" closes without it.
 */
class TfmBaseSettings : public TfmBaseDlg
{
    Q_OBJECT

public:
    explicit TfmBaseSettings(QWidget *parent = nullptr);

    QTreeWidget *tvSetting = nullptr;
    QStackedWidget *pcSetting = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    bool FIsNewRecord = false;

    /// A tree node under `parent` (a root when null) for the page `code`.
    QTreeWidgetItem *AddSettingNode(QTreeWidgetItem *parent, const QString &caption, int code);
    /// The page of `code` (made on first use), or nullptr for a code the window has no page for.
    QWidget *Page(int code);
    /// The page shown, or nullptr.
    QWidget *CurrentPage() const;
    /// The code of the selected node, -1 without selection.
    int SelectedCode() const;
    /// Selects the node and shows its page.
    void SelectNode(QTreeWidgetItem *node);

    bool Validate() override;

protected:
    /// Shows the page of the selected node's code; other codes and no selection do nothing.
    virtual void ShowSelectedSetting();
    /// Whether the window has a page for `code`; the codes of the document pages here.
    virtual bool HasPage(int code) const;
    /// What OK saves; nothing here.
    virtual void SaveSettings();

private:
    QHash<int, QWidget *> m_pages;
};
