#pragma once

#include <QString>

class TfmProfQuickEntryDSP;

/**
 * A new profile in the quick entry window: the defaults of its type, the
 * name typed in the search it came from, its primary agent and the first
 * values of its record.
 */
class QuickEntryNewProfile final
{
public:
    explicit QuickEntryNewProfile(TfmProfQuickEntryDSP &window) : m_w(window) {}

    void InitializeNewRecord();
    void PrepareNewProfile();
    void SetDefaultPrimaryAgent(const QString &profType);
    /// Puts a name the user typed elsewhere into the type's name fields (a leisure client's as "Last/First").
    void SetTypedName(const QString &name);

private:
    TfmProfQuickEntryDSP &m_w;
};
