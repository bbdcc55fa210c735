#pragma once

#include "features/query/ui/tfrbasel3filter.h"

#include <array>

class QLabel;
class QLineEdit;
class TFieldOpBox;

/**
 * The back-office marketing fields tab of the level-3 profile filter: an
 * operator and a free text for each of six profile text fields (business
 * affiliation, other, notes, additional notes, statement remarks, travel
 * preference). An edit takes input only while its operator takes a value.
 */
class TfrL3ProfFilterZRD : public TfrBaseL3Filter
{
    Q_OBJECT

public:
    static constexpr int FieldCount = 6;

    explicit TfrL3ProfFilterZRD(QWidget *parent = nullptr);

    void DoOnCreateFrame() override;
    void Translate() override;
    void SaveToBuffer(TManagerQueryBuffer &buffer) override;
    void LoadFromBuffer(TManagerQueryBuffer &buffer) override;
    void UpdateControlStates() override;

    QLabel *lbBusAffil, *lbOther, *lbNotes, *lbAddlNotes, *lbStmtRemarks, *lbTravelPref;
    TFieldOpBox *fbBusAffil, *fbOther, *fbNotes, *fbAddlNotes, *fbStmtRemarks, *fbTravelPref;
    QLineEdit *edBusAffil, *edOther, *edNotes, *edAddlNotes, *edStmtRemarks, *edTravelPref;

    /// The operator boxes and edits in the tab buffer's column order.
    std::array<TFieldOpBox *, FieldCount> OpBoxes() const;
    std::array<QLineEdit *, FieldCount> Edits() const;

protected:
    void ClearFrame() override;
};
