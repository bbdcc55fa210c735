#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class DataSet;
class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "City Codes": one city code, its name, state or country and whether it is
 * domestic or international. OK is enabled by the first change; it refuses
 * a blank city or city name and a code another row of the same code type
 * holds ("<code> already exists."), then writes the row itself: a new one
 * through the list's inserter (an air code), else the row it was given.
 */
class TfmCityCodes : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmCityCodes(QWidget *parent = nullptr);

    QLineEdit *eCity = nullptr;
    QLineEdit *eCityName = nullptr;
    QLineEdit *eState = nullptr;
    QComboBox *cbDomInt = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    /// The city codes, standing on the row to modify unless `isNew`; `insert` appends a new air code row.
    void LoadForm(DataSet &dataSet, bool isNew, std::function<void()> insert);

    bool Validate() override;

private:
    bool isDuplicate(const QString &city) const;
    void writeRow();

    DataSet *m_rows = nullptr;
    std::function<void()> m_insert;
    bool m_isNew = true;
};
