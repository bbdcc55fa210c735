#pragma once

#include "features/settings/client/ksglobalsettings.h"
#include "ui/tfmksbase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Travel Type": renames one travel type and moves it to another travel
 * category. A name cleared and left is put back as it was shown ("Travel
 * Type cannot be blank."). OK is disabled until the first change.
 */
class TfmTravelTypeDetail : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTravelTypeDetail(QWidget *parent = nullptr);

    QLabel *lTravTypeNo = nullptr;
    QLineEdit *edTravelType = nullptr;
    QComboBox *cbTravelCat = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    /// Shows the type; a category none of `categories` has leaves the list without a selection.
    void ShowType(qint64 number, const QString &name, qint64 category, const NumberedTextList &categories);
    /// The picked category's number; `unchanged` when none is picked.
    qint64 Category(qint64 unchanged) const;

    bool Validate() override;

private:
    void nameLeft();

    QString m_shownName;
};
