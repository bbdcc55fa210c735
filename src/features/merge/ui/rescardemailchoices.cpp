/*
 * Reads a client profile, and a res card when there is one, into two client modules and hands out
 * their datasets. A load must come before the datasets are used.
 */
#include "features/merge/ui/rescardemailchoices.h"

#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/client/tdmrescardclient.h"

RescardEmailChoices::RescardEmailChoices(TDMAppServerClient *connection)
    : m_profile(CreateClientDM<TdmProfileClient>(connection)),
      m_rescard(CreateClientDM<TdmRescardClient>(connection))
{
}

RescardEmailChoices::~RescardEmailChoices() = default;

void RescardEmailChoices::Load(qint64 profileNo, qint64 rescardNo)
{
    m_profile->LoadProfile(profileNo, false);
    m_profileNo = profileNo;
    m_profileName = m_profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::Name).asString();
    // Cleared before the read, so a read that throws leaves no travelers on offer.
    m_rescardLoaded = false;
    if (rescardNo >= 0) {
        m_rescard->LoadResCard(rescardNo);
        m_rescardLoaded = true;
    }
}

DataSet &RescardEmailChoices::Communications()
{
    return m_profile->dsProfileCommun();
}

DataSet *RescardEmailChoices::Travelers()
{
    return m_rescardLoaded ? &m_rescard->cdsResPass() : nullptr;
}

void RescardEmailChoices::LoadRescard(qint64 rescardNo)
{
    m_rescard->LoadResCard(rescardNo);
    // The res card is read first because it names the profile. The -1 avoids reading it twice but
    // clears the flag, which is therefore set afterwards.
    Load(m_rescard->ProfileNo(), -1);
    m_rescardLoaded = true;
}
