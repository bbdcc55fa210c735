/*
 * Holds the defaults for new profiles and builds an interface ID from a mask. The names and phone
 * number are first reduced to plain letters and digits, then the mask is walked once, with each
 * character consuming a name character, picking a phone digit or being copied.
 */
#include "features/reference/client/tnewprofiledefaults.h"

#include "util/phonenumberfuncs.h"

namespace {

// Blanks, punctuation and accented letters never reach an interface ID.
QString maskSourceOf(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Explicit ranges are used because Qt's general letter tests would also accept accented
        // letters.
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            kept += ch;
    }
    return kept;
}

// Appends the next character of `source` and uses it up; nothing once it is empty.
void takeNext(QString &result, QString &source)
{
    // front() must not be called on an empty string.
    if (source.isEmpty())
        return;
    result += source.front();
    source.remove(0, 1);
}

} // namespace

TNewProfileDefaults::TNewProfileDefaults()
{
    ResetValues();
}

void TNewProfileDefaults::ResetValues()
{
    SalFormat = TSalutationFormat::sfNone;
    InterfaceIDFormat = TInterfaceIDFormat::ifNone;
    CourtesyTitle.clear();
    Zipcode.clear();
    City.clear();
    State.clear();
    Country.clear();
    m_nflMask.clear();
}

void TNewProfileDefaults::SetNFLMask(const QString &mask)
{
    // Upper-casing here lets the mask walk test for capital N, F and L alone.
    m_nflMask = mask.toUpper();
}

QString TNewProfileDefaults::GenInterfaceIDFromMask(const QString &Name, const QString &First, const QString &Last,
                                                    const QString &Comm, TProfType ProfType) const
{
    QString first = maskSourceOf(First);
    QString last = maskSourceOf(Last);
    // A separate copy, so N advances independently of F and L. For Ann Lee as an individual, the
    // mask NNF takes L and e from "LeeAnn", then A from "Ann", giving LEA.
    QString name = ProfType == TProfType::ptIndividual ? last + first : maskSourceOf(Name);

    QString countryCode;
    QString areaCode;
    QString number;
    PhoneNumberFuncs::SplitInternationalPhone(Comm, countryCode, areaCode, number);
    const QString digits = maskSourceOf(areaCode + number);

    QString result;
    for (const QChar ch : m_nflMask) {
        const char16_t c = ch.unicode();
        if (c == u'N') {
            takeNext(result, name);
        } else if (c == u'F') {
            takeNext(result, first);
        } else if (c == u'L') {
            takeNext(result, last);
        } else if (c >= u'0' && c <= u'9') {
            // With the digits 2125550147, the mask 230 picks the 2nd, 3rd and 10th, giving 127.
            const qsizetype position = c == u'0' ? 10 : qsizetype(c - u'0');
            if (digits.size() >= position)
                result += digits.at(position - 1);
        } else {
            result += ch;
        }
    }
    return result.toUpper();
}
