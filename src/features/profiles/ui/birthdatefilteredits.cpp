#include "features/profiles/ui/birthdatefilteredits.h"

#include "ui/messagepresenter.h"
#include "util/dateroutines.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace BirthDateFilterEdits {

namespace {

void dayExit(QWidget &frame, QComboBox &month, QLineEdit &day)
{
    if (day.text().isEmpty() || month.currentIndex() >= 1)
        return;
    day.clear();
    month.setFocus();
    MessagePresenter::instance().showInformation(&frame,
                                                 QStringLiteral("Please select a month before entering the day."));
}

void yearExit(QLineEdit &year)
{
    const QString expanded = DateRoutines::ExpandYear(year.text().trimmed());
    if (expanded != year.text())
        year.setText(expanded);
}

} // namespace

void WireExits(QWidget &frame, QComboBox &month1, QLineEdit &day1, QLineEdit &year1, QComboBox &month2,
               QLineEdit &day2, QLineEdit &year2)
{
    const std::pair<QComboBox *, QLineEdit *> dates[] = {{&month1, &day1}, {&month2, &day2}};
    for (const auto &[month, day] : dates)
        QObject::connect(month, &QComboBox::currentIndexChanged, &frame, [day](int index) {
            if (index <= 0)
                day->clear();
        });
    for (const auto &[month, day] : dates)
        QObject::connect(day, &QLineEdit::editingFinished, &frame,
                         [&frame, month, day] { dayExit(frame, *month, *day); });
    for (QLineEdit *year : {&year1, &year2})
        QObject::connect(year, &QLineEdit::editingFinished, &frame, [year] { yearExit(*year); });
}

} // namespace BirthDateFilterEdits
