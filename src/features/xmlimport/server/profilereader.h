#pragma once

#include "features/xmlimport/server/profilereadstate.h"
#include "features/xmlimport/server/saxreader.h"

#include <QList>
#include <QString>

namespace XmlImport {

/**
 * The reader of a document's profiles: it follows the sections of each
 * PROFILE, collects their leaves into the reader state and calls the writers
 * at fixed points: a parent when its first child group starts (or when it
 * ends), a child when it ends. Each accepted profile is written in a
 * transaction of its own, committed at the profile's end, or rolled back and
 * copied into the error document when its own row failed; a profile whose
 * children failed is committed and copied.
 *
 * A parent key marked ExistsMarker stands for a parent that is not written:
 * its children are read and copied, never written.
 */
class SAXCHProfile : public SaxContentHandler
{
public:
    SAXCHProfile(ProfileRun &run, ProfileWriters &writers) : m_run(run), m_writers(writers) {}

    void startElement(const QString &name) override;
    void characters(QStringView text) override { m_value += text; }
    void endElement(const QString &name) override;

    const ProfileReadState &state() const { return m_state; }

    /// Appends the current profile, behind the run's message, to the error document.
    void CopyProfileToErrorFile();

private:
    void beginProfile();
    void endProfile();
    void finishProfile();
    /// Sets the state of a section or child group starting; writes its parent first where that is due.
    void enterGroup(const QString &name);
    /// The writer of a group ending, when it has one; false for a leaf.
    bool endGroup(const QString &name);
    void addLeaf(const QString &name, const QString &value);
    /// Writes `write` when the profile is written and `condition` holds.
    void writeWhen(bool condition, ChildWrite write);
    void writeParentFirst(bool condition, const QString &parentKey, ChildWrite write);
    void newChildRecord();
    ElementValues &newestChildRecord();
    bool included(TIncludeValue value) const { return m_run.ImportSettings().IncludeValues.contains(value); }
    bool kspIncluded(TIncludeValue value) const { return m_run.KspDatabase() && included(value); }
    /// Whether the key is a written key (not absent, not marked).
    bool isKey(const QString &name) const;
    bool afterSection(TVelorElement section) const { return m_state.FmeElement > section; }

    ProfileRun &m_run;
    ProfileWriters &m_writers;
    ProfileReadState m_state;
    QString m_value;
    /// For each element open in the profile, whether a child element started in it.
    QList<bool> m_hasChildren;
};

} // namespace XmlImport
