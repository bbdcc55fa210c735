#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"

class QPushButton;

/// The res card remarks of a profile: standard remarks its res card documents print, in their order.
class TfrProfResRemarksDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfResRemarksDSP(QWidget *parent = nullptr);

    /// The remark text as one line: lines trimmed, joined by two blanks, at most 80 characters ending "...".
    static QString OneLineRemark(const QString &remarks);

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrProfileListView::DoOnCreateFrame;
    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void SetupColumns() override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    bool DoMoveRecord(bool up) override;


protected:
    void SetControlsReadOnly(bool readOnly) override;

private:
    bool isVendor() const;
};
