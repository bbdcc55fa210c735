#pragma once

#include "features/profiles/ui/tfrbaseprofiledsp.h"

class QComboBox;
class TMoreFieldsBox;
class TMoreFieldsCats;
class TMoreFieldItemsList;

/// The More Fields tab: one caption and one combo per shown, active category of the agency's profile fields.
class TfrProfMoreFieldsDSP : public TfrBaseProfileDSP
{
    Q_OBJECT

public:
    explicit TfrProfMoreFieldsDSP(QWidget *parent = nullptr);

    TMoreFieldsBox *mfMoreFields = nullptr;

    /// The combo of category `catNo`; nullptr when the category has no row.
    QComboBox *ComboOf(int catNo) const;

    using TfrBaseProfileDSP::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override {}
    /// The list editor of category `catNo` closed: its combo gets the category's current pick list.
    void MoreFieldListReturned(int catNo);

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    const TMoreFieldsCats *cats() const;
    const TMoreFieldItemsList *itemLists() const;
};
