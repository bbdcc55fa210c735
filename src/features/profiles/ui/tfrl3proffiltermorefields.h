#pragma once

#include "features/query/ui/tfrbasel3filter.h"

#include <memory>

class MoreFieldInputFilter;
class TFilterMoreFieldsBox;
class THyperControler;
class THyperLabel;
class TMoreFieldsCats;

/**
 * The More Fields tab of the level-3 profile filter: one row per
 * user-defined field category the login may read, each an operator and a
 * value list of the category's pick list. A category the login may read but
 * not write gives a locked row. The query keeps each row's criterion under
 * its category number, so a category the login does not see never takes
 * another one's value.
 */
class TfrL3ProfFilterMoreFields : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    explicit TfrL3ProfFilterMoreFields(QWidget *parent = nullptr);
    ~TfrL3ProfFilterMoreFields() override;

    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void UpdateControlStates() override;
    void UpdateValueBoxes() override;

    TFilterMoreFieldsBox *mfMoreFields;
    THyperControler *hcMoreFields;

protected:
    void ClearFrame() override;

private:
    static const TMoreFieldsCats *cats();
    void buildRows();
    void reloadPickList(int row);
    bool rowWritable(int row) const;
    void valueChanged(int row);
    void labelClicked(THyperLabel *label, QStringList &buffer, bool &valid);

    std::unique_ptr<MoreFieldInputFilter> m_input;
    bool m_checking = false;
};
