// The write steps of the profile window's save: the profile row and each tab's values into the datasets.
#include "features/profiles/ui/profilewindowwrites.h"

#include "features/profiles/ui/tfmprofiledsp.h"

#include "features/profiles/ui/profilequickviewpanel.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfrprofagencyremarksdsp.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrprofmarketingdsp.h"
#include "features/profiles/ui/tfrprofmorefieldsdsp.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "ui/tvlprofileedit.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/tfrbaserecord.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/countrycodetype.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>


namespace {

/// The row's plain values, to tell whether the frames changed anything.
QVariantList rowValues(const DataSet &row)
{
    // The modification stamps are left out, so a difference in them alone does not count as a
    // change by the user.
    static const QStringList stamps{QStringLiteral("MODIFYDATETIME"), QStringLiteral("MODIFYBY")};
    QVariantList values;
    for (int i = 0; i < row.fieldCount(); ++i) {
        const Field &field = row.field(i);
        // Nested datasets are skipped too, as they are not plain values. Both snapshots skip the
        // same columns, so their entries line up when compared.
        if (field.dataType() == ftDataSet || stamps.contains(field.fieldName().toUpper()))
            continue;
        values << (field.isNull() ? QVariant() : field.value());
    }
    return values;
}

} // namespace

// Puts the main row into edit or insert state, lets the frames write into it, then posts or
// cancels. Frames that were never made are passed over, so the values of tabs the user did not
// open stay as loaded.
void ProfileWindowWrites::WriteProfileRecord()
{
    DataSet &main = m_w.dmProfile()->GetMainQueryDataset();
    const QString type = m_w.ProfileType();
    // Must be worked out before the row is put into edit state below. A row that already carries
    // unsaved changes is not "unchanged" and is posted in any case, since cancelling is meant only
    // for a row this method alone has touched.
    const bool wasUnchanged = !m_w.IsNewRecord() && !main.isEmpty() && main.state() == DataSetState::Browse
                              && main.updateStatus() == UpdateStatus::Unmodified;
    const QVariantList before = wasUnchanged ? rowValues(main) : QVariantList();
    if (m_w.IsNewRecord()) {
        // A new profile gets one row only: if an earlier attempt already left a row behind, that
        // one is edited and no second is inserted.
        if (main.isEmpty())
            main.insert();
        else if (main.state() == DataSetState::Browse)
            main.edit();
        main.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(m_w.StoredProfileType(type));
    } else if (main.state() == DataSetState::Browse) {
        main.edit();
    }
    // A leisure profile may become corporate and back.
    if (type == u"I" || type == u"C") {
        // Written only on a difference. A stored "I" with the window now on "C" becomes "C", which
        // also makes the comparison at the end differ, so the row is posted even if no frame
        // changed anything.
        Field &code = main.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE"));
        if (code.asString() != type)
            code.setAsString(type);
    }
    if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral)))
        general->WriteFrameToData();
    // The remarks are written only if they were changed, while the frames below write every time
    // and leave it to the final comparison to notice a difference.
    if (auto *remarks = qobject_cast<TfrProfRemarksDSP *>(m_w.TabFrame(ProfileTabType::ptRemarks));
        remarks && remarks->RemarksChanged())
        remarks->WriteFrameToData();
    for (ProfileTabType tab : {ProfileTabType::ptLumrSeg, ProfileTabType::ptAgencyRemarks,
                               ProfileTabType::ptCommunications})
        if (TfrBaseRecord *frame = m_w.TabFrame(tab))
            frame->WriteFrameToData();
    // If the row has already gone back to browse state by now, there is nothing left to post or
    // cancel.
    if (main.state() == DataSetState::Browse)
        return;
    // Nothing the frames show differs from the stored row: it stays as loaded, with its stamps.
    if (wasUnchanged && rowValues(main) == before)
        main.cancel();
    else
        main.post();
}

void ProfileWindowWrites::SaveGeneralInfo()
{
    // This check covers more than the General tab: WriteProfileRecord also writes the remarks,
    // agency remarks, communications and segment frames, so none of these are written when
    // ptGeneral is not among the tabs.
    if (m_w.ProfileTabs().contains(ProfileTabType::ptGeneral))
        WriteProfileRecord();
}

void ProfileWindowWrites::SaveCurrentAddress()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    if (general && m_w.ProfileTabs().contains(ProfileTabType::ptGeneral))
        general->UpdateAddress(general->CurrentAddressNo());
}

void ProfileWindowWrites::SaveSpecialDates()
{
    // Depends only on the frame having been made; unlike SaveCurrentAddress, it does not ask
    // whether ptGeneral is among the profile's tabs.
    if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral)))
        general->SaveSpecialDatesGroup();
}

// Brings the category rows of a vendor or service provider in line with the check list. With 1, 2
// and 3 shown, 1 and 3 checked, and rows 1, 2 and 9 stored, row 1 stays, 2 is deleted, 9 stays
// because the list does not show it, and 3 is appended.
void ProfileWindowWrites::SaveVendorInfo()
{
    const QString type = m_w.ProfileType();
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    DataSet &categories = m_w.dmProfile()->dsProfTravelCats();
    if (!m_w.ProfileTabs().contains(ProfileTabType::ptGeneral) || !(type == u"V" || type == u"S") || !general
        || !categories.isActive())
        return;
    const NumberedTextList &items = general->Sources().travelCategories;
    TVLComboCheckList &list = *general->ccTravelCategory;
    const int count = int(list.Items().size());
    // Entries beyond the known categories are numbered by position, starting at 1: with three
    // items, index 4 gives 5.
    const auto numberOf = [&items](int index) { return index < items.size() ? items.at(index).number : qint64(index) + 1; };
    QList<qint64> checked;
    QList<qint64> shown;
    for (int i = 0; i < count; ++i) {
        shown << numberOf(i);
        if (list.GetChecked(i))
            checked << numberOf(i);
    }
    QList<qint64> kept;
    categories.first();
    while (!categories.eof()) {
        const qint64 number = categories.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asLargeInt();
        // A category the list cannot show is not the user's to drop.
        if (checked.contains(number) || !shown.contains(number)) {
            // Only a kept row moves the cursor on. After deleteRow the following row is already
            // the current one, and calling next() there would skip it.
            kept << number;
            categories.next();
        } else {
            categories.deleteRow();
        }
    }
    for (qint64 number : std::as_const(checked)) {
        // Prevents a second row for a category that is already stored.
        if (kept.contains(number))
            continue;
        categories.append();
        categories.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).setAsLargeInt(number);
        categories.post();
    }
}

void ProfileWindowWrites::SaveMarketing()
{
    // The frame must have been made, so a Marketing tab that was never opened leaves its rows
    // untouched.
    if (m_w.ProfileTabs().contains(ProfileTabType::ptMarketing) && m_w.dmProfile()->dsMarketing().isActive()
        && m_w.TabFrame(ProfileTabType::ptMarketing))
        m_w.dmProfile()->SendValuesToMarketingFields();
}

// Works in two passes: the boxes are written to their rows first, then rows without a value are
// removed. Clearing the box of a category that held "Blue" first sets its row to empty text, and
// the second pass deletes that row.
void ProfileWindowWrites::SaveMoreFields()
{
    auto *frame = qobject_cast<TfrProfMoreFieldsDSP *>(m_w.TabFrame(ProfileTabType::ptMoreFields));
    DataSet &rows = m_w.dmProfile()->dsMoreFields();
    if (!m_w.ProfileTabs().contains(ProfileTabType::ptMoreFields) || !frame || !rows.isActive())
        return;
    const QString category = QStringLiteral("MOREFIELDCAT_LINKNO");
    const QString value = QStringLiteral("FIELDVALUE");
    TMoreFieldsBox &box = *frame->mfMoreFields;
    for (int i = 0; i < box.Count(); ++i) {
        QComboBox *combo = box.ComboBoxes(i);
        const int catNo = int(box.MoreFieldsCatNo()[i]);
        // A disabled box is not written, so a filled row of its category keeps its value.
        if (!combo->isEnabled())
            continue;
        const QString text = combo->currentText();
        if (rows.locate(category, {qint64(catNo)})) {
            // Only a real difference is posted, which keeps untouched rows unmodified.
            if (rows.fieldByName(value).asString() != text) {
                rows.edit();
                rows.fieldByName(value).setAsString(text);
                rows.post();
            }
        } else if (!text.isEmpty()) {
            // An empty box without a row adds nothing, so no blank rows are created just to be
            // deleted below.
            rows.append();
            rows.fieldByName(category).setAsLargeInt(catNo);
            rows.fieldByName(value).setAsString(text);
            rows.post();
        }
    }
    rows.first();
    // This goes over all rows, not just those with a box, so a row that was already empty when
    // loaded goes as well.
    while (!rows.eof()) {
        if (rows.fieldByName(value).asString().isEmpty())
            rows.deleteRow();
        else
            rows.next();
    }
}

void ProfileWindowWrites::SaveAttachments()
{
    if (m_w.AnyAttachmentsOpen()) {
        const bool readBack = MessagePresenter::instance().askOkCancel(
            &m_w,
            LookupString(QStringLiteral("ATTACHMENTSSTILLOPENMSG"),
                         QStringLiteral("You still have attachments open. Save and close the attachments so they will "
                                        "be updated in the database, before continuing.")));
        // Cancel ends with the error message and no attachment is updated. OK, or having none
        // open, leads on to the update.
        if (!readBack) {
            MessagePresenter::instance().showError(
                &m_w, LookupString(QStringLiteral("ATTACHMENTSOPENMSG"), QStringLiteral("You still have attachments open.")));
            return;
        }
    }
    m_w.dmProfile()->UpdateModifiedAttachments();
}

// Applies only to a profile being created. The names are read from the General tab's edit fields:
// first the main person, with true as the last argument, then the additional name, with false.
void ProfileWindowWrites::SaveNewTravelers()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    if (!m_w.IsNewRecord() || !general)
        return;
    const QString type = m_w.ProfileType();
    m_w.dmProfile()->SaveNewTraveler(type, general->cbCourtesyTitle->currentText(), general->edFirstName->text(),
                                 general->edLastName->text(), general->edMiddleName->text(), true);
    QString title, first, middle, last;
    // The single name field is split into its parts. Mind the order: the split fills first,
    // middle, last, while SaveNewTraveler takes first, last, middle, and as all are strings a
    // mix-up would still compile.
    StringFuncs::SplitPersonName(general->edAddlName->text(), title, first, middle, last);
    m_w.dmProfile()->SaveNewTraveler(type, title, first, last, middle, false);
}
