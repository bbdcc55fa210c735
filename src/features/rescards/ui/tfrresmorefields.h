#pragma once

#include "features/rescards/ui/rescardmorefieldrows.h"
#include "features/rescards/ui/tfrbaserescard.h"

class QCheckBox;
class QComboBox;
class THyperControler;
class THyperLabel;
class TMoreFieldItemsList;
class TRescardMoreFieldsCats;
class TResMoreFieldsBox;

/**
 * The res card window's More Fields tab: one row per active res card
 * category the login may see, with its value and "Print On Invoice", kept in
 * the res card-level rows of cdsMoreField (RESERVATION_LINKNO null; the
 * reservations' values are left alone). A new res card starts a category
 * linked to a profile category with the profile's value. Categories the
 * login may not change stay disabled and are never written.
 */
class TfrResMoreFields : public TfrBaseRescard
{
    Q_OBJECT

public:
    explicit TfrResMoreFields(QWidget *parent = nullptr);
    ~TfrResMoreFields() override;

    using TfrBaseRescard::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;
    /// Writes a res card-level row for every enabled category, also an empty one.
    void WriteFrameToData() override;

    /// The value box and the print box of category `catNo`; nullptr when it has no row.
    QComboBox *ComboOf(int catNo) const;
    QCheckBox *CheckOf(int catNo) const;
    /// The list editor of a category closed: its box gets the category's current pick list.
    void ReloadCategoryItems(int catNo);

    TResMoreFieldsBox *mfMoreFields = nullptr;
    THyperControler *hcMoreFields = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;

private:
    ResCardMoreFieldRows m_rows;
    void takeProfileValues();
    const TRescardMoreFieldsCats *cats() const;
    const TMoreFieldItemsList *itemLists() const;
};
