#pragma once

#include "data/dataset/dataset.h"

#include <QString>

#include <memory>

class TDMAppServerClient;
class TdmProfileClient;
class TdmRescardClient;

/**
 * What the communication choice of a res card's e-mail lists: the client
 * profile's communications (its own, then its travelers') and the res card's
 * travelers, read through the profile and res card modules the two windows
 * edit with. Nothing is changed or saved.
 */
class RescardEmailChoices
{
public:
    explicit RescardEmailChoices(TDMAppServerClient *connection);
    ~RescardEmailChoices();

    /// Reads profile `profileNo` and res card `rescardNo` (none when below 0).
    void Load(qint64 profileNo, qint64 rescardNo);
    /// Reads res card `rescardNo` and its client profile.
    void LoadRescard(qint64 rescardNo);

    qint64 ProfileNo() const { return m_profileNo; }

    QString ProfileName() const { return m_profileName; }
    DataSet &Communications();
    /// The res card's travelers; nullptr when no res card was read.
    DataSet *Travelers();

private:
    std::unique_ptr<TdmProfileClient> m_profile;
    std::unique_ptr<TdmRescardClient> m_rescard;
    QString m_profileName;
    qint64 m_profileNo = -1;
    bool m_rescardLoaded = false;
};
