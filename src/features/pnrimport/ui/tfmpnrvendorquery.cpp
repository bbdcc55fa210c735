/*
 * Lets the user settle the vendor of an imported booking by picking a profile from a list or
 * creating one. The RunQueryBy methods and SearchClick load rows through one shared look-up
 * client, and showRows puts them in the table. Choosing or creating a vendor fills the caller's
 * TVendorInfo and then closes the owner dialog with accept. SetVendorInfo has to be called first,
 * as without it there is nothing to fill.
 */
#include "features/pnrimport/ui/tfmpnrvendorquery.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/pnrimport/client/pnrvendormatcher.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/datasettablemodel.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The caption is only marked for translation here and is translated in showRows, so its context
// must stay the name of the class whose tr is used there.
struct ListColumn
{
    const char *field;
    const char *caption;
};

// The list's columns in their order; every other column of the look-up stays hidden.
const ListColumn Columns[] = {
    {"PROFILENO", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Profile No")},
    {"NAME", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Name")},
    {"INTERFACEID", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Interface ID")},
    {"AIRLINENO", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Airline No")},
    {"ADDRESS1", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Address Line 1")},
    {"ADDRESS2", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Address Line 2")},
    {"CITY", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "City")},
    {"STATE", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "State")},
    {"ZIP", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Zip Code")},
    {"COUNTRY", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Country")},
    {"PHONE", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "Phone")},
    {"FAX", QT_TRANSLATE_NOOP("TfrPNRVendorQuery", "FAX")},
};

// Mode 1 and any mode not listed get the PNR Import caption.
QString captionOfMode(int importMode)
{
    switch (importMode) {
    case 2: return QCoreApplication::translate("TfrPNRVendorQuery", "Tide Wire");
    case 3: return QCoreApplication::translate("TfrPNRVendorQuery", "Inventory Group Contract Import");
    default: return QCoreApplication::translate("TfrPNRVendorQuery", "PNR Import");
    }
}

} // namespace

// The sources are copied, but the connection and login they point to, and whatever createVendor
// captures, must outlive this widget. The owner form is the parent as well as the window that is
// renamed and closed.
TfrPNRVendorQuery::TfrPNRVendorQuery(const PnrVendorQuerySources &sources, QWidget *ownerForm)
    : QWidget(ownerForm), m_sources(sources), m_ownerForm(ownerForm)
{
    setObjectName(QStringLiteral("frPNRVendorQuery"));
    lMessage = Named(new QLabel(this), "lMessage");
    lMessage->setWordWrap(true);
    eVendorName = Named(new QLineEdit(this), "eVendorName");
    btnSearch = NamedButton(this, "btnSearch", tr("Search"), ButtonKind::Panel);
    lvVendors = Named(new QTableView(this), "lvVendors");
    lvVendors->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvVendors->setSelectionMode(QAbstractItemView::SingleSelection);
    lvVendors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvVendors->verticalHeader()->hide();
    m_model = new DataSetTableModel(this);
    lvVendors->setModel(m_model);
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));
    btnCreateNew = NamedButton(this, "btnCreateNew", tr("Create New Vendor"));
    btnUseVendor = NamedButton(this, "btnUseVendor", tr("Use this Vendor"));
    btnUseVendor->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lMessage);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(tr("Vendor Name:"), this));
    search->addWidget(eVendorName, 1);
    search->addWidget(btnSearch);
    layout->addLayout(search);
    layout->addWidget(lvVendors, 1);
    layout->addLayout(ButtonRow({btnCancel, btnCreateNew, btnUseVendor}));

    connect(btnSearch, &QPushButton::clicked, this, [this] { SearchClick(); });
    connect(eVendorName, &QLineEdit::returnPressed, this, [this] { SearchClick(); });
    connect(btnUseVendor, &QPushButton::clicked, this, [this] { UseVendorClick(); });
    // A double click does not pass through the button, so its enabled state is checked here to
    // keep both ways under the same condition.
    connect(lvVendors, &QTableView::doubleClicked, this, [this] {
        if (btnUseVendor->isEnabled())
            UseVendorClick();
    });
    connect(btnCreateNew, &QPushButton::clicked, this, [this] { CreateNewClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

TfrPNRVendorQuery::~TfrPNRVendorQuery()
{
    // The look-up client is a member and is destroyed before the model, which goes later as a
    // child of the widget. Detaching the data set keeps the model from pointing at rows that are
    // gone.
    m_model->setDataSet(nullptr);
}

// Creates the client on first use and keeps it for later queries. Without a connection it throws:
// SearchClick shows that as a message, while the RunQueryBy methods pass it on to their caller.
TdmSelectProfileClient &TfrPNRVendorQuery::lookup()
{
    if (!m_dmSelectProfile) {
        if (!m_sources.connection)
            throw Exception(tr("The vendor query has no connection."));
        m_dmSelectProfile = CreateClientDM<TdmSelectProfileClient>(m_sources.connection);
    }
    return *m_dmSelectProfile;
}

void TfrPNRVendorQuery::SetMessage(const QString &text)
{
    lMessage->setText(text);
}

// For a single vendor the details are added to the text already in the message line, so SetMessage
// belongs before this call; afterwards it would wipe them out. With multiple matches the line is
// replaced. A null info is stored, and the buttons, texts and caption stay as they are.
void TfrPNRVendorQuery::SetVendorInfo(TVendorInfo *info, bool multipleVendorsFound, bool fromTW)
{
    m_vendorInfo = info;
    m_fromTW = fromTW;
    if (!info)
        return;
    btnCreateNew->setEnabled(false);
    const QString details = u'[' + info->VendorID + QStringLiteral("] ") + info->VendorName + QStringLiteral("   ")
        + tr("Travel Category:") + u' ' + PnrVendorMatcher::TravelCategoryOfResType(info->ResType);
    if (multipleVendorsFound) {
        lMessage->setText(tr("Multiple Matches on Vendor ")
                          + (info->ImportMode == 1 ? tr("Interface ID") : tr("Code")) + u' ' + details);
        btnCreateNew->setEnabled(true);
    } else {
        lMessage->setText(lMessage->text() + details);
        // Starts the search box with the first four characters, so "Ocean Tours" gives "Ocea"; a
        // shorter name is taken whole.
        eVendorName->setText(info->VendorName.left(4));
    }
    if (m_ownerForm)
        m_ownerForm->setWindowTitle(captionOfMode(info->ImportMode));
}

// Hides all fields, then shows the listed ones in order. Position advances only for fields that
// exist, so the order has no gaps: without AIRLINENO, ADDRESS1 gets index 3 instead of 4.
void TfrPNRVendorQuery::showRows()
{
    DataSet &rows = lookup().MainQuery();
    rows.setIndexFieldNames(QStringLiteral("NAME"));
    int position = 0;
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    for (const ListColumn &column : Columns) {
        if (Field *field = rows.findField(QLatin1String(column.field))) {
            field->setVisible(true);
            field->setDisplayLabel(tr(column.caption));
            field->setIndex(position++);
        }
    }
    m_model->setDataSet(&rows);
    m_model->refresh();
    if (m_model->rowCount() > 0)
        lvVendors->selectRow(0);
}

// Uses the same look-up call as RunQueryByTWVendorCode, with empty strings and -1 in the places of
// the criteria it does not use.
void TfrPNRVendorQuery::RunQueryByInterfaceID(const QString &interfaceID)
{
    lookup().GetPNRVendorInfo(interfaceID, {}, {}, -1, -1);
    showRows();
}

void TfrPNRVendorQuery::RunQueryByTWVendorCode(qint64 providerNo, const QString &vendorCode)
{
    lookup().GetPNRVendorInfo({}, vendorCode, {}, providerNo, -1);
    showRows();
}

void TfrPNRVendorQuery::SearchClick()
{
    try {
        TdmSelectProfileClient &profiles = lookup();
        // The client is shared with the RunQueryBy methods, so the previous result is closed and
        // the parameters are set afresh before each search.
        profiles.MainQuery().close();
        profiles.PrepareQuery();
        profiles.ParamByName(QStringLiteral("IncServProv")).clear();
        profiles.ParamByName(QStringLiteral("InterfaceId")).clear();
        profiles.ParamByName(QStringLiteral("ProfileTypeVen")).setAsLargeInt(1);
        const QString name = eVendorName->text().trimmed().toUpper();
        // A blank name clears the parameter instead of passing an empty string; otherwise " ocean
        // " is sent as "OCEAN".
        if (name.isEmpty())
            profiles.ParamByName(ProfilesTables::ProfileCols::Name).clear();
        else
            profiles.ParamByName(ProfilesTables::ProfileCols::Name).setAsString(name);
        profiles.RunQuery();
        showRows();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    if (m_model->rowCount() > 0) {
        btnUseVendor->setEnabled(true);
    } else if (MessagePresenter::instance().askYesNo(
                   this, tr("No matching profile found. Do you wish to create a new profile?"))) {
        // Enabled before the call because a refused or abandoned creation leaves the form open,
        // and the return below skips the line that would enable it.
        btnCreateNew->setEnabled(true);
        CreateNewClick();
        return;
    }
    btnCreateNew->setEnabled(true);
}

void TfrPNRVendorQuery::UseVendorClick()
{
    DataSet *rows = m_model->dataSet();
    const QModelIndex current = lvVendors->selectionModel()->currentIndex();
    if (!rows || !rows->isActive() || rows->isEmpty() || !m_vendorInfo) {
        MessagePresenter::instance().showError(this, tr("Vendor not selected."));
        closeOwner(true);
        return;
    }
    // Table rows count from 0 and record numbers from 1, so row 2 is record 3. With no current row
    // the first record is taken.
    rows->setRecNo((current.isValid() ? current.row() : 0) + 1);
    PnrVendorMatcher::TakeVendorRow(*m_vendorInfo, *rows);
    closeOwner(true);
}

void TfrPNRVendorQuery::CreateNewClick()
{
    // A missing login counts as having no write access. The check sits here so that it also covers
    // the call from SearchClick.
    if (!m_sources.login || !m_sources.login->VenProfAccess().testFlag(TSecAccessType::atWrite)) {
        MessagePresenter::instance().showError(
            this, tr("Your User Login does not have permission to build new Vendor profiles."));
        return;
    }
    if (!m_sources.createVendor || !m_vendorInfo)
        return;
    try {
        // A false result means that no vendor was saved, so the query stays open for another
        // choice.
        if (m_sources.createVendor(this, *m_vendorInfo, m_fromTW))
            closeOwner(true);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfrPNRVendorQuery::CancelClick()
{
    if (MessagePresenter::instance().askYesNo(this, tr("Cancel Import?")))
        closeOwner(false);
}

// Does nothing when the owner is null or not a QDialog, so a plain widget can host the query but
// has to close itself.
void TfrPNRVendorQuery::closeOwner(bool ok)
{
    if (auto *dialog = qobject_cast<QDialog *>(m_ownerForm))
        ok ? dialog->accept() : dialog->reject();
}

// The frame gets this dialog as its owner, which lets it accept or reject the dialog. The title
// set below lasts until SetVendorInfo replaces it with the one for the import mode.
TfmPNRVendorQuery::TfmPNRVendorQuery(const PnrVendorQuerySources &sources, QWidget *parent)
    : TfmKSBase(parent, true), m_queryFrame(new TfrPNRVendorQuery(sources, this))
{
    setObjectName(QStringLiteral("fmPNRVendorQuery"));
    setWindowTitle(tr("PNR Import"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_queryFrame);
    resize(860, 420);
}
