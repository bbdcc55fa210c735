#include "features/activities/ui/activityformparts.h"

#include "features/reference/client/manditoryfields.h"
#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLocale>

namespace ActivityFormParts {

namespace {

QString partsText(const char *text)
{
    return QCoreApplication::translate("TfmBaseActivityDSP", text);
}

} // namespace

void FillTimeList(QComboBox *box, int stepMinutes)
{
    box->clear();
    for (int minutes = 0; minutes < 24 * 60; minutes += stepMinutes) {
        const QTime time = QTime(0, 0).addSecs(qint64(minutes) * 60);
        box->addItem(QLocale::c().toString(time, QStringLiteral("h:mm AP")), minutes);
    }
}

void SelectClosestTime(QComboBox *box, const QTime &time)
{
    if (box->count() < 2)
        return;
    const int step = box->itemData(1).toInt() - box->itemData(0).toInt();
    const int minutes = time.isValid() ? time.hour() * 60 + time.minute() : 12 * 60;
    box->setCurrentIndex(((minutes + step / 2) / step) % box->count());
}

QTime ListedTime(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return QTime(0, 0);
    return QTime(0, 0).addSecs(qint64(box->currentData().toInt()) * 60);
}

bool FieldRulesPass(QWidget *window, const QString &recordKind, std::initializer_list<FieldRule> rules)
{
    for (const FieldRule &rule : rules) {
        if (!rule.text.trimmed().isEmpty() || !rule.control->isVisibleTo(window))
            continue;
        if (ManditoryFields::IsMandatory(rule.flag)) {
            rule.control->setFocus();
            MessagePresenter::instance().showInformation(
                window, rule.caption + partsText(" field is mandatory and must be completed before saving this record."));
            return false;
        }
        if (ManditoryFields::IsOptional(rule.flag)) {
            rule.control->setFocus();
            if (!MessagePresenter::instance().askYesNo(
                    window, rule.caption + partsText(" field is not completed. Save ") + recordKind + partsText(" anyway?")))
                return false;
        }
    }
    return true;
}

} // namespace ActivityFormParts
