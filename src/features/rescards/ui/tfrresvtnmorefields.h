#pragma once

#include "features/rescards/ui/rescardmorefieldrows.h"
#include "features/rescards/ui/tfrbasereservation.h"

class QCheckBox;
class QComboBox;
class THyperControler;
class THyperLabel;
class TRescardMoreFieldsCats;
class TMoreFieldItemsList;
class TResMoreFieldsBox;

/**
 * The reservation window's More Fields tab: one row per active res card
 * category the login may read, numbered by the category's place in the whole
 * list (hidden ones still count), each with its value and a "Print On
 * Invoice" box, kept in the reservation's more-field rows (cdsResvtnMF).
 * Rows of categories the login may not write stay disabled and are never
 * written.
 */
class TfrResvtnMoreFields : public TfrBaseReservation
{
    Q_OBJECT

public:
    explicit TfrResvtnMoreFields(QWidget *parent = nullptr);
    ~TfrResvtnMoreFields() override;

    void DoOnCreateFrame(QWidget *form);
    void LoadFrameFromData() override;
    /// Writes without the booking-field check: these values are no booking fields.
    void WriteFrameToData() override;

    /// The value box and the print box of category `catNo`; nullptr when it has no row.
    QComboBox *ComboOf(int catNo) const;
    QCheckBox *CheckOf(int catNo) const;
    /// The caption of category `catNo`; nullptr when it has no row.
    THyperLabel *LabelOf(int catNo) const;
    /// The list editor of a category closed: its box gets the category's current pick list.
    void ReloadCategoryItems(int catNo);

    TResMoreFieldsBox *mfMoreFields = nullptr;
    THyperControler *hcMoreFields = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    ResCardMoreFieldRows m_rows;
    const TRescardMoreFieldsCats *cats() const;
    const TMoreFieldItemsList *itemLists() const;
};
