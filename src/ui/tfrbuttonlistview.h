#pragma once

#include "ui/tfrlistview.h"

class QPushButton;

/**
 * A list tab that may have Add, Modify and Delete buttons beside its list:
 * the buttons run the list's record commands and follow its enabling and its
 * Modify/Open caption. A tab either lets MakeRecordButtons() make them or
 * makes its own (other captions), then calls ConnectRecordButtons(); it
 * places them itself, as its panel differs. A tab without them leaves them
 * unmade.
 */
class TfrButtonListView : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrButtonListView(QWidget *parent = nullptr);

    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;

    /// A tab button with its object name and caption, placed later by the tab.
    static QPushButton *MakeTabButton(const char *name, const char *caption);

    void SetAddEnabled(bool value) override;
    void SetModifyEnabled(bool value) override;
    void SetDeleteEnabled(bool value) override;
    void SetModifyCaption(bool readOnly) override;

protected:
    /// Makes and connects the buttons captioned Add, Modify and Delete, not yet placed (MakeListTabPanel does).
    void MakeRecordButtons();
    /// Connects the three buttons, once the tab has made them, to AddRecord, ModifyRecord and DeleteRecord.
    void ConnectRecordButtons();
};
