#include "features/profiles/client/profilemarketingchecklist.h"

void ProfileMarketingCheckList::assign(const QList<ProfileClientServices::MarketingCode> &codes)
{
    m_codes.clear();
    for (const ProfileClientServices::MarketingCode &code : codes)
        m_codes.append(Code{code.codeNo, code.categoryNo, code.description, CheckState::csNotChecked});
    m_missing.clear();
    m_changed = false;
}

const ProfileMarketingCheckList::Code *ProfileMarketingCheckList::find(qint64 codeNo) const
{
    for (const Code &code : m_codes) {
        if (code.codeNo == codeNo)
            return &code;
    }
    return nullptr;
}

bool ProfileMarketingCheckList::setState(qint64 codeNo, CheckState state)
{
    for (Code &code : m_codes) {
        if (code.codeNo != codeNo)
            continue;
        if (code.state != state) {
            code.state = state;
            m_changed = true;
        }
        return true;
    }
    if (!m_missing.contains(codeNo))
        m_missing.append(codeNo);
    return false;
}

void ProfileMarketingCheckList::setAll(CheckState state)
{
    for (Code &code : m_codes) {
        if (code.state != state) {
            code.state = state;
            m_changed = true;
        }
    }
}
