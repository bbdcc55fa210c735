#include "features/profiles/ui/partialdateedits.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/model/profilescolumns.h"
#include "ui/comboboxfuncs.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QLineEdit>

namespace SpecialDateEdits {

void ValidateSpecialDate(const QComboBox *monthCombo, const QLineEdit *dayEdit, const QLineEdit *yearEdit)
{
    ProfileRoutines::ValidateSpecialDate(monthCombo->currentIndex(), dayEdit->text().trimmed(),
                                         yearEdit->text().trimmed());
}

void ShowSpecialDate(const QString &monthDay, const QString &yearMonthDay, qint64 typeNo, QComboBox *monthCombo,
                     QLineEdit *dayEdit, QLineEdit *yearEdit, QComboBox *typeCombo)
{
    const ProfileRoutines::DecodedSpecialDate date = ProfileRoutines::DecodeSpecialDate(monthDay, yearMonthDay);
    monthCombo->setCurrentIndex(date.month);
    dayEdit->setText(date.dayText);
    yearEdit->setText(date.yearText);
    if (!typeCombo)
        return;
    const int index = typeCombo->findData(typeNo);
    if (index >= 0) {
        typeCombo->setCurrentIndex(index);
    } else if (!typeCombo->isEditable() && typeCombo->count() > 0) {
        typeCombo->setCurrentIndex(0);
    } else {
        ComboBoxFuncs::SelectComboItemByText(typeCombo, QString(), true);
        typeCombo->setCurrentIndex(-1);
    }
}

qint64 LoadSpecialDate(DataSet &dataSet, QComboBox *monthCombo, QLineEdit *dayEdit, QLineEdit *yearEdit,
                       QComboBox *typeCombo)
{
    if (!dataSet.isActive() || dataSet.eof()) {
        ShowSpecialDate({}, {}, -1, monthCombo, dayEdit, yearEdit, typeCombo);
        return -1;
    }
    const Field &type = dataSet.fieldByName(ProfilesTables::SpecialDateCols::SpecialDateType_LinkNo);
    ShowSpecialDate(dataSet.fieldByName(ProfilesTables::SpecialDateCols::MonthDay).asString(),
                    dataSet.fieldByName(ProfilesTables::SpecialDateCols::YearMonthDay).asString(), type.isNull() ? -1 : type.asLargeInt(),
                    monthCombo, dayEdit, yearEdit, typeCombo);
    return dataSet.fieldByName(ProfilesTables::SpecialDateCols::SpecialDateNo).asLargeInt();
}

void FillTypeCombo(QComboBox *combo, const LookupList &list)
{
    const int index = combo->currentIndex();
    const qint64 remembered = combo->count() > 0 && index >= 1 ? combo->itemData(index).toLongLong() : index;
    combo->clear();
    combo->addItem(QString(), qint64(0));
    for (qsizetype at = 1; at < list.count(); ++at)
        combo->addItem(list.text(at), list.object(at));
    if (remembered > 0)
        combo->setCurrentIndex(combo->findData(remembered));
    else
        combo->setCurrentIndex(int(remembered));
}

} // namespace SpecialDateEdits
