#pragma once

#include "ui/tfmksbase.h"

class LookupList;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

/**
 * "Travel Type": how one travel type invoices by default, whether it shows
 * as paid when invoiced as commission track and whom it is submitted to.
 * OK is enabled by the first change.
 */
class TfmTravelTypeDet : public TfmKSBase
{
    Q_OBJECT

public:
    /// `submitTo` is the stored code: "C" VaviRezez, "S" Supplier, anything else none.
    TfmTravelTypeDet(const QString &travelType, bool printInd, const QString &submitTo, QWidget *parent = nullptr);

    QLabel *lTravelType() const { return m_travelType; }
    QCheckBox *ckPrintInd() const { return m_printInd; }
    QComboBox *cbSubmitTo() const { return m_submitTo; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    bool PrintInd() const;
    /// The code of the chosen target; a null text for the blank item.
    QString SubmitTo() const;

private:
    QLabel *m_travelType = nullptr;
    QCheckBox *m_printInd = nullptr;
    QComboBox *m_submitTo = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

/**
 * "Travel Category Defaults": the travel type a category's reservations
 * start with, from the category's types or none. OK is enabled by a change.
 */
class TfmTravelCatDefaults : public TfmKSBase
{
    Q_OBJECT

public:
    /// `types` starts with the blank item (0); `current` is selected, the blank item when not positive.
    TfmTravelCatDefaults(const QString &category, const LookupList &types, qint64 current, QWidget *parent = nullptr);

    QLabel *lTravelCat() const { return m_category; }
    QComboBox *cbTravelType() const { return m_travelType; }
    QPushButton *btnOK() const { return m_ok; }

    /// The chosen type's number (0 for the blank item) and name.
    qint64 TravelTypeNo() const;
    QString TravelType() const;

private:
    QLabel *m_category = nullptr;
    QComboBox *m_travelType = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
