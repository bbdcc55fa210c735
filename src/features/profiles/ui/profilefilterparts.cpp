#include "features/profiles/ui/profilefilterparts.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/query/ui/filterframelayout.h"
#include "client/tkscache.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "util/dateroutines.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <utility>

namespace ProfileFilterParts {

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

void AddBirthDateRows(FilterFrameLayout &f, QComboBox *&month1, QLineEdit *&day1, QLineEdit *&year1,
                      QComboBox *&month2, QLineEdit *&day2, QLineEdit *&year2)
{
    const auto edit = [&](const QString &name, int tag, int maxLength) {
        auto *e = f.make<QLineEdit>(name, tag);
        e->setMaxLength(maxLength);
        return e;
    };
    f.section(QStringLiteral("Birth Date"));
    month1 = f.make<TVlComboBox>(QStringLiteral("cbTravelerMonth1"), 11);
    day1 = edit(QStringLiteral("edTravelerDay1"), 12, 2);
    year1 = edit(QStringLiteral("edTravelerYear1"), 13, 4);
    f.add(QStringLiteral("From"), month1, day1, year1);
    month2 = f.make<TVlComboBox>(QStringLiteral("cbTravelerMonth2"), 14);
    day2 = edit(QStringLiteral("edTravelerDay2"), 15, 2);
    year2 = edit(QStringLiteral("edTravelerYear2"), 16, 4);
    f.add(QStringLiteral("To"), month2, day2, year2);
    for (QComboBox *month : {month1, month2}) {
        month->addItem(QString());
        for (int m = 1; m <= 12; ++m)
            month->addItem(QLocale().monthName(m, QLocale::LongFormat).toUpper());
    }
}

void FillTravelerCommTypes(QComboBox *combo)
{
    combo->addItem(QString());
    const char *const commTypes[][2] = {{"TEXT_PHONE", "Phone"},
                                        {"TEXT_FAX", "FAX"},
                                        {"TEXT_EMAIL", "E-mail"},
                                        {"TEXT_WEBSITE", "Web Site"},
                                        {"TEXT_ALLSOCIALMEDIA", "(All Social Media)"}};
    const int commTypeNos[] = {2, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        combo->addItem(LookupString(QString::fromLatin1(commTypes[i][0]), QString::fromLatin1(commTypes[i][1])),
                       commTypeNos[i]);
    combo->addItems({QStringLiteral("Facebook"), QStringLiteral("Twitter"), QStringLiteral("LinkedIn"),
                     QStringLiteral("Google+")});
}

void WireBirthDateExits(QWidget &frame, QComboBox &month1, QLineEdit &day1, QLineEdit &year1, QComboBox &month2,
                        QLineEdit &day2, QLineEdit &year2)
{
    const std::pair<QComboBox *, QLineEdit *> dates[] = {{&month1, &day1}, {&month2, &day2}};
    for (const auto &date : dates) {
        QComboBox *month = date.first;
        QLineEdit *day = date.second;
        QObject::connect(month, &QComboBox::currentIndexChanged, &frame, [day](int index) {
            if (index <= 0)
                day->clear();
        });
        QObject::connect(day, &QLineEdit::editingFinished, &frame,
                         [&frame, month, day] { dayExit(frame, *month, *day); });
    }
    for (QLineEdit *year : {&year1, &year2})
        QObject::connect(year, &QLineEdit::editingFinished, &frame, [year] { yearExit(*year); });
}

void UseCachedProfiles(std::initializer_list<TVLProfileEdit *> edits)
{
    TKSCache *cache = Cache();
    if (!cache || !cache->IsAvailable(TKSCache::Item::SelectProfile))
        return;
    for (TVLProfileEdit *edit : edits)
        edit->SetDataset(&cache->dmSelectProfile());
}

void NameSegmentationRows(const std::array<QLabel *, 4> &labels, const std::array<QWidget *, 4> &values)
{
    const struct
    {
        const char *labelName;
        const char *valueName;
        const char *caption;
    } rows[] = {{"lbLumrSegNo", "cbLumrSegNo", "Segment Number:"},
                {"lbLumrSegName", "cbLumrSegName", "Segment Name:"},
                {"lbMarkAsSegNum", "cbMarkAsSegNum", "Segment Number:"},
                {"lbMarkAsSegName", "cbMarkAsSegName", "Segment Name:"}};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setObjectName(QLatin1String(rows[i].labelName));
        labels[i]->setText(QLatin1String(rows[i].caption));
        labels[i]->setBuddy(values[i]);
        values[i]->setObjectName(QLatin1String(rows[i].valueName));
        values[i]->setMinimumWidth(200);
    }
}

} // namespace ProfileFilterParts
