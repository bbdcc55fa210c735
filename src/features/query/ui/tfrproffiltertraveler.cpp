/*
 * Builds the traveler filter form from top to bottom in the constructor, using a FilterFrameLayout
 * that exists only while the form is being built. Three small helpers create the usual kinds of
 * control with a name and a tag, and f.add() then puts each one on a row with its caption. Frame
 * creation and clearing go through TfrBaseFilter, and the frame group number is set during frame
 * creation, not in the constructor.
 */
#include "features/query/ui/tfrproffiltertraveler.h"

#include "features/query/ui/filterframelayout.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TfrProfFilterTraveler::TfrProfFilterTraveler(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterTraveler"));
    FilterFrameLayout f(this);
    // Combo that accepts free text. NoInsert keeps an entry confirmed with Enter from being added
    // to the list, which an editable Qt combo would otherwise do. The lambdas capture the local
    // layout by reference, so they must not be kept beyond the constructor.
    const auto typed = [&](const QString &name, int tag) {
        auto *c = f.make<TVlComboBox>(name, tag);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    // Same combo class, but without the editable setting that typed() applies.
    const auto list = [&](const QString &name, int tag) { return f.make<TVlComboBox>(name, tag); };
    // A maxLength of 0 means no limit is set here and the Qt default stays. First Name passes 50
    // and is cut off there, while Associate ID passes nothing.
    const auto edit = [&](const QString &name, int tag, int maxLength = 0) {
        auto *e = f.make<QLineEdit>(name, tag);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };

    // A caption that must stay reachable through a member is created first and handed to f.add()
    // as a label. Captions that are only text are passed as a string.
    hlRelPos = f.label(QStringLiteral("hlRelPos"), tr("Relationship/Position"));
    cbRelationship = typed(QStringLiteral("cbRelationship"), 1);
    f.add(hlRelPos, cbRelationship);
    hlTitle = f.label(QStringLiteral("hlTitle"), tr("Courtesy Title"));
    cbTravelerTitle = typed(QStringLiteral("cbTravelerTitle"), 2);
    f.add(hlTitle, cbTravelerTitle);
    edTravelerFirstName = edit(QStringLiteral("edTravelerFirstName"), 3, 50);
    f.add(tr("First Name"), edTravelerFirstName);
    lbTravMI = f.label(QStringLiteral("lbTravMI"), tr("Middle Name"));
    // Tags do not follow the order on screen: the middle name has 19 although it stands between 3
    // and 4. The frame uses 1 to 39 once each, so a new control needs a number outside that range.
    edTravelerMI = edit(QStringLiteral("edTravelerMI"), 19, 50);
    f.add(lbTravMI, edTravelerMI);
    edTravelerLastName = edit(QStringLiteral("edTravelerLastName"), 4, 50);
    f.add(tr("Last Name"), edTravelerLastName);
    lbTravName = f.label(QStringLiteral("lbTravName"), tr("Name"));
    edTravelerName = edit(QStringLiteral("edTravelerName"), 39, 150);
    // This label and its editor are never given to f.add(), so they have no row. Hiding both keeps
    // them off the form, while the editor still exists under its name and tag 39.
    lbTravName->hide();
    edTravelerName->hide();
    edTravelerSalutation = edit(QStringLiteral("edTravelerSalutation"), 26, 80);
    f.add(tr("Salutation/Nickname"), edTravelerSalutation);
    lbTravelerID = f.label(QStringLiteral("lbTravelerID"), tr("Associate ID"));
    edTravelerID = edit(QStringLiteral("edTravelerID"), 27);
    f.add(lbTravelerID, edTravelerID);
    edTravelerDept = edit(QStringLiteral("edTravelerDept"), 25);
    f.add(tr("Department"), edTravelerDept);
    cbGender = list(QStringLiteral("cbGender"), 20);
    f.add(tr("Gender"), cbGender);
    lbCitizenship = f.label(QStringLiteral("lbCitizenship"), tr("Citizenship"));
    cbCitizenship = typed(QStringLiteral("cbCitizenship"), 21);
    f.add(lbCitizenship, cbCitizenship);
    cbPrimaryTraveler = list(QStringLiteral("cbPrimaryTraveler"), 28);
    f.add(tr("Is Primary Traveler/Contact"), cbPrimaryTraveler);

    f.section(tr("Birth Date"));
    // Each end of the birth date range is split into month, day and year, with tags 11 to 13 for
    // the start and 14 to 16 for the end. The limits of 2 and 4 restrict only the number of
    // characters; no validator is set here, so letters can be typed as well.
    cbTravelerMonth1 = list(QStringLiteral("cbTravelerMonth1"), 11);
    edTravelerDay1 = edit(QStringLiteral("edTravelerDay1"), 12, 2);
    edTravelerYear1 = edit(QStringLiteral("edTravelerYear1"), 13, 4);
    f.add(tr("From"), cbTravelerMonth1, edTravelerDay1, edTravelerYear1);
    cbTravelerMonth2 = list(QStringLiteral("cbTravelerMonth2"), 14);
    edTravelerDay2 = edit(QStringLiteral("edTravelerDay2"), 15, 2);
    edTravelerYear2 = edit(QStringLiteral("edTravelerYear2"), 16, 4);
    f.add(tr("To"), cbTravelerMonth2, edTravelerDay2, edTravelerYear2);

    f.section(tr("Communication"));
    cbTravelerType1 = list(QStringLiteral("cbTravelerType1"), 5);
    f.add(tr("Type"), cbTravelerType1);
    edTravelerEntry1 = edit(QStringLiteral("edTravelerEntry1"), 6);
    f.add(tr("Entry"), edTravelerEntry1);
    edTravelerDescription1 = edit(QStringLiteral("edTravelerDescription1"), 7);
    f.add(tr("Description"), edTravelerDescription1);
    chTravelerCommPrimary1 = f.make<QCheckBox>(QStringLiteral("chTravelerCommPrimary1"), 29);
    chTravelerCommPrimary1->setText(tr("Primary"));
    // The caption is empty because the check box carries its own text. The Invalid box in the
    // address section does the same.
    f.add(QString(), chTravelerCommPrimary1);

    f.section(tr("Passport"));
    edPassportNo = edit(QStringLiteral("edPassportNo"), 8);
    f.add(tr("Passport Number"), edPassportNo);
    deTravelerExpireFrom = f.make<TVlDateEdit>(QStringLiteral("deTravelerExpireFrom"), 9);
    deTravelerExpireTo = f.make<TVlDateEdit>(QStringLiteral("deTravelerExpireTo"), 10);
    // Both dates share one row and one caption, the first being the start of the range.
    f.add(tr("Expiration"), deTravelerExpireFrom, deTravelerExpireTo);
    lbCountryOrigin = f.label(QStringLiteral("lbCountryOrigin"), tr("Issuing Country"));
    edIssuingCountry = typed(QStringLiteral("edIssuingCountry"), 17);
    f.add(lbCountryOrigin, edIssuingCountry);
    cbPrimary = list(QStringLiteral("cbPrimary"), 18);
    f.add(tr("Primary"), cbPrimary);
    lbIssuingCity = f.label(QStringLiteral("lbIssuingCity"), tr("Issuing City"));
    cbIssuingCity = typed(QStringLiteral("cbIssuingCity"), 22);
    f.add(lbIssuingCity, cbIssuingCity);
    deTravelerIssueDateFrom = f.make<TVlDateEdit>(QStringLiteral("deTravelerIssueDateFrom"), 23);
    deTravelerIssueDateTo = f.make<TVlDateEdit>(QStringLiteral("deTravelerIssueDateTo"), 24);
    f.add(tr("Issue Date"), deTravelerIssueDateFrom, deTravelerIssueDateTo);

    f.section(tr("Address"));
    edTravAddress1 = edit(QStringLiteral("edTravAddress1"), 30, 80);
    f.add(tr("Address Line 1"), edTravAddress1);
    edTravAddress2 = edit(QStringLiteral("edTravAddress2"), 31, 80);
    f.add(tr("Address Line 2"), edTravAddress2);
    edTravAptSuite = edit(QStringLiteral("edTravAptSuite"), 32, 20);
    f.add(tr("Apt./Suite"), edTravAptSuite);
    hlZipCode = f.label(QStringLiteral("hlZipCode"), tr("Zip Code"));
    edTravZip = typed(QStringLiteral("edTravZip"), 33);
    f.add(hlZipCode, edTravZip);
    hlCity = f.label(QStringLiteral("hlCity"), tr("City"));
    edTravCity = typed(QStringLiteral("edTravCity"), 34);
    f.add(hlCity, edTravCity);
    hlState = f.label(QStringLiteral("hlState"), tr("State"));
    edTravState = typed(QStringLiteral("edTravState"), 35);
    f.add(hlState, edTravState);
    edTravCountry = edit(QStringLiteral("edTravCountry"), 36, 80);
    f.add(tr("Country"), edTravCountry);
    cbTravAddrMarkPermit = list(QStringLiteral("cbTravAddrMarkPermit"), 37);
    f.add(tr("Marketing Permission"), cbTravAddrMarkPermit);
    chTravAddrInvalid = f.make<QCheckBox>(QStringLiteral("chTravAddrInvalid"), 38);
    chTravAddrInvalid->setText(tr("Invalid"));
    f.add(QString(), chTravAddrInvalid);
}

void TfrProfFilterTraveler::Translate() {}

void TfrProfFilterTraveler::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    // Until this has run the frame does not yet have GroupNo as its group number, so code that
    // depends on the number must come after frame creation.
    SetFrameGroupNo(GroupNo);
}

void TfrProfFilterTraveler::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
}

void TfrProfFilterTraveler::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrProfFilterTraveler::ReadControlsFromDataSet(DataSet &) {}

void TfrProfFilterTraveler::FiltersToStrings(QStringList &) {}

void TfrProfFilterTraveler::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterTraveler::LoadFromBuffer(TManagerQueryBuffer &) {}

bool TfrProfFilterTraveler::CheckTravFilters() const
{
    return false;
}
