#include "features/profiles/client/profilemanagerdatetexts.h"

#include "features/profiles/client/birthdateencodingfuncs.h"
#include "features/profiles/client/tdmprofilemanagerclient.h"

void RegisterProfileManagerDateTexts()
{
    using namespace BirthDateEncodingFuncs;
    ProfileManagerDateTexts texts;
    texts.specialDate = [](const QString &monthDay, const QString &code) { return FormatPartialDate(monthDay, code); };
    texts.partialBirthDate = [](const ProfileManagerDateTexts::RowReader &row, const QString &suffix) {
        return PartialBirthDateText(ReadBirthDateParts(row, suffix));
    };
    texts.age = [](const ProfileManagerDateTexts::RowReader &row, const QString &suffix) {
        const int age = AgeOf(ReadBirthDateParts(row, suffix));
        return age < 0 ? QString() : QString::number(age);
    };
    TdmProfileManagerClient::SetDateTexts(texts);
}
