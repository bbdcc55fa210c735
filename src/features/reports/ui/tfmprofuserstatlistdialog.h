#pragma once

#include "features/reports/ui/tfmproflistdialog.h"

class QCheckBox;

/// The "Profile Report" dialog of the user statistics, which may leave out the users without counts.
class TfmProfUserStatListDialog : public TfmProfListDialog
{
    Q_OBJECT

public:
    explicit TfmProfUserStatListDialog(QWidget *parent = nullptr);

    QCheckBox *chkIncludeOnlyStats = nullptr;

    bool GetIncludeUsersOnlyWithStats() const;
};
