/*
 * Stands in for the run and the writers that a profile reader works with, so that tests can check
 * its call order without a database. The reader fills a ProfileReadState and passes it to the
 * writers, which record a line, then change the state as a real write would: keys or ExistsMarker
 * in FlstLinkNos, lists emptied, flags set. Failures are triggered by the value "FAIL" in the
 * input and reported through the run, which holds the message and the error document.
 */
#pragma once

#include "features/xmlimport/server/importdocumentfiles.h"
#include "features/xmlimport/server/profilereadstate.h"

#include <QStringList>

#include <functional>

/**
 * The run side of a profile reader without a database: settings, the error
 * document and the profile copy in a folder, the log lines kept in memory.
 * It takes the profiles `accept` takes (every profile without one).
 */
class RecordingProfileRun : public XmlImport::ProfileRun
{
public:
    using Accept = std::function<bool(const QString &profileNo, const QString &profileType)>;

    const TXmlImportSettings &ImportSettings() const override { return settings; }
    bool KspDatabase() const override { return true; }
    /* The test for an empty `accept` must come first, since calling an empty std::function throws. */
    bool AcceptsProfile(const QString &profileNo, const QString &profileType) const override
    {
        return !accept || accept(profileNo, profileType);
    }
    void BeginProfile(const QString &profileType) override { log << QStringLiteral("begin ") + profileType; }
    void CountProfileError() override { ++errors; }
    void Log(const QString &line) override { log << line; }
    /* Returned by reference, so the text a failing SaveProfile assigns lands in `message` and can
       be read from there afterwards. */
    QString &RunMessage() override { return message; }
    XmlImport::ErrorDocument &ErrorFile() override { return errorDocument; }
    XmlImport::ProfileCopy &ProfileCopyFile() override { return copy; }
    QString DefaultCountryCode() const override { return QStringLiteral("1"); }
    QString DefaultAreaCode() const override { return QStringLiteral("212"); }

    TXmlImportSettings settings;
    Accept accept;
    QStringList log;
    int errors = 0;
    QString message;
    /* Neither this nor `copy` has a file yet after construction; the test opens the one and sets
       the path of the other. */
    XmlImport::ErrorDocument errorDocument;
    XmlImport::ProfileCopy copy;
};

/**
 * Profile writers that record each call as a line ("SaveProfile 7", "Write
 * ResCard", "Commit") and act as far as the reader needs: an accepted
 * profile gets a key, a parent write gives its key, or the ExistsMarker when
 * one of the parent's values is "FAIL", and another write with such a value
 * fails; a profile whose NAME is "FAIL" fails its own row, an address whose
 * ADDRESS1 is "FAIL" is not imported.
 */
class RecordingProfileWriters : public XmlImport::ProfileWriters
{
public:
    /* The run is kept by reference and must outlive the writers. */
    explicit RecordingProfileWriters(XmlImport::ProfileRun &run) : m_run(run) {}

    void StartTransaction() override { calls << QStringLiteral("StartTransaction"); }
    void Commit() override { calls << QStringLiteral("Commit"); }
    void Rollback() override { calls << QStringLiteral("Rollback"); }
    /* Records nothing, so calls to it do not show up in the expected lists. */
    void ResetInsertQueries() override {}

    /* Ends in one of three ways: an accepted profile gets a key, a refused one gets ExistsMarker,
       and a failed one gets ExistsMarker plus FflgProfileError and a message. The error flag is
       what sets a failed profile apart from a refused one, as FflgImport is false for both. */
    void SaveProfile(XmlImport::ProfileReadState &state) override
    {
        const QString number = state.FlstElementParent.value(QStringLiteral("PROFILENO"));
        calls << QStringLiteral("SaveProfile ") + number;
        state.FflgImport = m_run.AcceptsProfile(number, state.FlstElementParent.value(QStringLiteral("PROFILETYPE_LINKCODE")));
        const bool failed = state.FflgImport && state.FlstElementParent.value(QStringLiteral("NAME")) == u"FAIL";
        if (failed) {
            state.FflgProfileError = true;
            state.FflgImport = false;
            m_run.RunMessage() = QStringLiteral("the row of ") + number + QStringLiteral(" failed");
        }
        if (state.FflgImport) {
            /* The key comes from the counter, not from the document: a first profile numbered 7
               gets key 1. */
            state.FlstLinkNos.set(QStringLiteral("PROFILENO"), QString::number(++m_keys));
            state.ProfAction.Action = XmlImport::TRecordAction::raInserted;
        } else {
            state.FlstLinkNos.set(QStringLiteral("PROFILENO"), XmlImport::ExistsMarker);
            state.FlstElementList.clear();
        }
        /* Cleared last, because the number, type and name above are read from this list. */
        state.FlstElementParent.clear();
        state.FlstElementChild.clear();
    }
    /* Records one line for the whole list, so two communications give "SaveCommunications a,b" and
       an empty list gives the name and a space. The list is emptied afterwards, so these records
       are not seen by a later call. */
    void SaveCommunications(XmlImport::ProfileReadState &state) override
    {
        QStringList values;
        for (const XmlImport::ElementValues &record : std::as_const(state.FlstElementList))
            values << record.value(QStringLiteral("COMMVALUE"));
        calls << QStringLiteral("SaveCommunications ") + values.join(u',');
        state.FlstLinkNos.set(QStringLiteral("COMMNO"), XmlImport::ExistsMarker);
        state.FlstElementList.clear();
    }
    void SaveAddress(XmlImport::ProfileReadState &state) override
    {
        QStringList types;
        for (const XmlImport::ElementValues &record : std::as_const(state.FlstElementList))
            types << record.value(QStringLiteral("ADDRTYPENO"));
        /* Records are joined with a semicolon because a single ADDRTYPENO may itself hold commas:
           one record "1, 4" gives [1, 4], two records give [1;4]. */
        calls << QStringLiteral("SaveAddress %1 [%2]")
                     .arg(state.FlstElementParent.value(QStringLiteral("ADDRESS1")), types.join(u';'));
        if (state.FlstElementParent.value(QStringLiteral("ADDRESS1")) == u"FAIL")
            XmlImport::ReportElementFailure(m_run, state, QStringLiteral("Address element was not Imported"));
    }
    void EnsureDefaultAddressInstances(XmlImport::ProfileReadState &) override
    {
        calls << QStringLiteral("EnsureDefaultAddressInstances");
    }
    void InsertProfileTravelCategories(XmlImport::ProfileReadState &state) override
    {
        calls << QStringLiteral("InsertProfileTravelCategories ") + state.FProfTrvlCat.join(u',');
    }
    /* A "FAIL" under any tag of the parent element counts as failure. A kind that has a key name
       shows it only through ExistsMarker in FlstLinkNos and reports nothing; the other kinds
       report an element failure, with the same text whatever the kind. */
    void Write(XmlImport::ChildWrite write, XmlImport::ProfileReadState &state) override
    {
        calls << QStringLiteral("Write %1").arg(int(write));
        bool failed = false;
        for (const auto &pair : state.FlstElementParent.pairs())
            failed = failed || pair.second == u"FAIL";
        const QString key = parentKey(write);
        /* Keys share one counter with the profiles: with new writers, a profile, its invoice and
           that invoice's booking get 1, 2 and 3. A failed parent uses up no number. */
        if (!key.isEmpty())
            state.FlstLinkNos.set(key, failed ? XmlImport::ExistsMarker : QString::number(++m_keys));
        else if (failed)
            XmlImport::ReportElementFailure(m_run, state, QStringLiteral("Passenger element generated an error (x)"),
                                            XmlImport::FailureComment::Preceding);
    }

    QStringList calls;

private:
    /* Gives the FlstLinkNos name under which a parent's key is stored, or an empty string for a
       write that leaves no key. A new ChildWrite falls into the default, so one that has children
       needs its own case here. */
    static QString parentKey(XmlImport::ChildWrite write)
    {
        using XmlImport::ChildWrite;
        switch (write) {
        case ChildWrite::ResCard: return QStringLiteral("RESCARDNO");
        case ChildWrite::Reservation: return QStringLiteral("RESERVATIONNO");
        case ChildWrite::Invoice: return QStringLiteral("INVOICENO");
        case ChildWrite::Booking: return QStringLiteral("BOOKINGNO");
        case ChildWrite::Activity: return QStringLiteral("ACTIVITYNO");
        default: return {};
        }
    }

    XmlImport::ProfileRun &m_run;
    /* Never reset, so keys stay unique across all documents read with the same writers. */
    qint64 m_keys = 0;
};
