/*
 * Implements a client record form over an in-memory store of two datasets, clients and trips. The
 * form edits its own copies: SetRecordNo or DoPrepareNewRecord fills them, linked editors change
 * the client copy, and DoAssignFieldValues writes that row back to the store. Rows move between
 * store and form by field name, so both sides build their datasets from the same field
 * definitions. Saving starts in saveClicked, which hands over to the base class and turns an
 * Exception into a message box.
 */
#include "sampleclientform.h"

#include "data/numberformat.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/fieldlink.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

FieldDefs clientDefs()
{
    FieldDefs defs;
    defs.add("CLIENTNO", ftLargeint);
    defs.add("FIRSTNAME", ftString, 30);
    defs.add("LASTNAME", ftString, 40);
    defs.add("COMPANY", ftString, 60);
    defs.add("PHONE", ftString, 20);
    defs.add("EMAIL", ftString, 80);
    defs.add("BIRTHDATE", ftDate);
    defs.add("VIP", ftString, 1);
    defs.add("CATEGORY", ftString, 20);
    defs.add("REMARKS", ftMemo);
    return defs;
}

FieldDefs tripDefs()
{
    FieldDefs defs;
    defs.add("CLIENTNO", ftLargeint);
    defs.add("TRIPNO", ftLargeint);
    defs.add("DEPARTURE", ftDate);
    defs.add("DESTINATION", ftString, 40);
    defs.add("AMOUNT", ftCurrency);
    return defs;
}

// Copies the current row of `from` into the current (edited) row of `to`, field by field.
void copyValues(const DataSet &from, DataSet &to)
{
    for (int i = 0; i < from.fieldCount(); ++i) {
        const Field &source = from.field(i);
        // Matching is by name, so field order may differ, and a field the target lacks is skipped.
        if (Field *target = to.findField(source.fieldName()))
            target->setValue(source.value());
    }
}

// Returns the editor with its own type, so creating, naming and linking fit in one expression. The
// editor has no parent yet; it gets one when build() places it in a layout.
template <class Editor>
Editor *bound(Editor *editor, DataSet &dataSet, const QString &fieldName, const char *name)
{
    editor->setObjectName(QString::fromLatin1(name));
    new FieldLink(editor, dataSet, fieldName);
    return editor;
}

} // namespace

SampleClientStore::SampleClientStore()
{
    clients.setFieldDefs(clientDefs());
    clients.createDataSet();
    trips.setFieldDefs(tripDefs());
    trips.createDataSet();
}

// Fields are set between append() and post(), then mergeChangeLog() makes the row part of the
// baseline rather than a pending change.
void SampleClientStore::addClient(qint64 clientNo, const QString &firstName,
                                  const QString &lastName, const QString &company,
                                  const QString &phone, const QString &email,
                                  const QDate &birthDate, bool vip, const QString &category,
                                  const QString &remarks)
{
    clients.append();
    clients.fieldByName("CLIENTNO").setAsLargeInt(clientNo);
    clients.fieldByName("FIRSTNAME").setAsString(firstName);
    clients.fieldByName("LASTNAME").setAsString(lastName);
    clients.fieldByName("COMPANY").setAsString(company);
    clients.fieldByName("PHONE").setAsString(phone);
    clients.fieldByName("EMAIL").setAsString(email);
    clients.fieldByName("BIRTHDATE").setValue(birthDate);
    // VIP is a one-character string field, so the flag is stored as Y or N; DoPrepareNewRecord
    // uses the same coding.
    clients.fieldByName("VIP").setAsString(vip ? "Y" : "N");
    clients.fieldByName("CATEGORY").setAsString(category);
    clients.fieldByName("REMARKS").setAsString(remarks);
    clients.post();
    clients.mergeChangeLog();
}

// The amount arrives as text and is converted by the currency field. The client number is not
// checked against the clients dataset.
void SampleClientStore::addTrip(qint64 clientNo, qint64 tripNo, const QDate &departure,
                                const QString &destination, const QString &amount)
{
    trips.append();
    trips.fieldByName("CLIENTNO").setAsLargeInt(clientNo);
    trips.fieldByName("TRIPNO").setAsLargeInt(tripNo);
    trips.fieldByName("DEPARTURE").setValue(departure);
    trips.fieldByName("DESTINATION").setAsString(destination);
    trips.fieldByName("AMOUNT").setAsString(amount);
    trips.post();
    trips.mergeChangeLog();
}

// Moves the cursor of clients to the row it finds. An unknown client number gives an invalid
// QVariant.
QVariant SampleClientStore::storedValue(qint64 clientNo, const QString &fieldName)
{
    if (!clients.locate("CLIENTNO", {clientNo}))
        return {};
    return clients.fieldByName(fieldName).value();
}

// The store is held by reference and must outlive the form. Field definitions are set before
// build(), because the editors and the grid are attached to these datasets there.
SampleClientForm::SampleClientForm(SampleClientStore &store, QMdiArea *mdiArea, QMenu *windowsMenu)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu)
    , m_store(store)
{
    setObjectName("fmSampleClient");
    m_client.setFieldDefs(clientDefs());
    m_trips.setFieldDefs(tripDefs());
    build();
}

void SampleClientForm::build()
{
    m_firstName = bound(new QLineEdit, m_client, "FIRSTNAME", "edFirstName");
    m_lastName = bound(new QLineEdit, m_client, "LASTNAME", "edLastName");
    auto *company = bound(new QLineEdit, m_client, "COMPANY", "edCompany");
    auto *phone = bound(new QLineEdit, m_client, "PHONE", "edPhone");
    auto *email = bound(new QLineEdit, m_client, "EMAIL", "edEmail");
    auto *birthDate = new QDateEdit;
    birthDate->setCalendarPopup(true);
    birthDate->setMinimumDate(QDate(1900, 1, 1));
    bound(birthDate, m_client, "BIRTHDATE", "edBirthDate");
    auto *category = new QComboBox;
    // These texts are stored as data, so they are not translated. DoPrepareNewRecord presets
    // Leisure, which must stay in the list.
    category->addItems({"Leisure", "Corporate", "Group"});
    bound(category, m_client, "CATEGORY", "cbCategory");
    auto *vip = bound(new QCheckBox(tr("VIP client")), m_client, "VIP", "chkVip");
    m_remarks = bound(new QPlainTextEdit, m_client, "REMARKS", "mmRemarks");
    // Tab moves to the next control instead of inserting a tab character.
    m_remarks->setTabChangesFocus(true);

    m_tripsGrid = CreateDataGrid(m_trips);
    m_tripsGrid->setObjectName("grdTrips");
    // Trips are display only: saving copies back just the client row, so edits made in the grid
    // would never reach the store.
    m_tripsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_save = new QPushButton(tr("&Save"));
    m_save->setObjectName("btnSave");
    auto *close = new QPushButton(tr("&Close"));
    close->setObjectName("btnClose");

    QGroupBox *name = TitledGroup(tr("Name"), "grpName");
    FieldRowBuilder(name)
        .row(tr("&First name"), m_firstName)
        .row(tr("&Last name"), m_lastName)
        .row(tr("C&ompany"), company);
    QGroupBox *contact = TitledGroup(tr("Contact"), "grpContact");
    FieldRowBuilder(contact)
        .row(tr("&Phone"), phone)
        .row(tr("&E-mail"), email);
    QGroupBox *details = TitledGroup(tr("Details"), "grpDetails");
    FieldRowBuilder(details)
        .row(tr("&Birth date"), birthDate)
        .row(tr("Ca&tegory"), category)
        .row(vip);
    QGroupBox *remarks = TitledGroup(tr("Remarks"), "grpRemarks");
    (new QVBoxLayout(remarks))->addWidget(m_remarks);
    QGroupBox *trips = TitledGroup(tr("Trips"), "grpTrips");
    (new QVBoxLayout(trips))->addWidget(m_tripsGrid);

    auto *left = new QVBoxLayout;
    left->addWidget(name);
    left->addWidget(contact);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(details);
    right->addWidget(remarks, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    // Installing this layout on the form is what gives the groups and buttons added below their
    // parent.
    auto *form = new QVBoxLayout(this);
    form->addLayout(top);
    form->addWidget(trips, 1);
    form->addLayout(ButtonRow({m_save, close}));

    connect(m_save, &QPushButton::clicked, this, &SampleClientForm::saveClicked);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Runs last, when the editors already belong to the form through its layouts.
    watchOwnedEdits();
}

void SampleClientForm::SetRecordNo(qint64 recordNo)
{
    m_recordNo = recordNo;
    // An unknown client throws before either form dataset is emptied. On success the store cursor
    // rests on the row copied below.
    if (!m_store.clients.locate("CLIENTNO", {recordNo}))
        throw Exception(QStringLiteral("Client %1 not found.").arg(recordNo));
    m_client.close();
    m_client.createDataSet();
    m_client.append();
    copyValues(m_store.clients, m_client);
    m_client.post();
    // Loaded values become the baseline, so they don't count as changes made by the user.
    m_client.mergeChangeLog();

    m_trips.close();
    m_trips.createDataSet();
    // Scans the whole trips dataset and keeps matching rows. With client numbers 7, 9, 7 and
    // recordNo 7, the first and third rows are copied.
    for (m_store.trips.first(); !m_store.trips.eof(); m_store.trips.next()) {
        if (m_store.trips.fieldByName("CLIENTNO").asLargeInt() != recordNo)
            continue;
        m_trips.append();
        copyValues(m_store.trips, m_trips);
        m_trips.post();
    }
    m_trips.mergeChangeLog();
    // Appending leaves the cursor on the last trip, so return to the top.
    m_trips.first();
}

void SampleClientForm::DoAssignControlValues()
{
    m_trips.fieldByName("CLIENTNO").setVisible(false);
    m_trips.fieldByName("TRIPNO").setDisplayLabel(tr("Trip"));
    m_trips.fieldByName("DEPARTURE").setDisplayLabel(tr("Departure"));
    m_trips.fieldByName("DESTINATION").setDisplayLabel(tr("Destination"));
    Field &amount = m_trips.fieldByName("AMOUNT");
    amount.setDisplayLabel(tr("Amount"));
    // A null amount leaves the text as it was passed in; otherwise the value is formatted from
    // cents, so 12.50 goes in as 1250.
    amount.setOnGetText([](const Field &sender, QString &text, bool) {
        if (!sender.isNull())
            text = FormatCents(sender.asCurrency().toCents());
    });
    // Visibility and labels were changed on the fields, so the model has to be refreshed before
    // columns are measured.
    if (auto *model = qobject_cast<DataSetTableModel *>(m_tripsGrid->model()))
        model->refresh();
    m_tripsGrid->resizeColumnsToContents();
    m_tripsGrid->horizontalHeader()->setStretchLastSection(false);
    // Counting visible fields only, Trip is 0, Departure 1 and Destination 2, so the destination
    // takes the spare width.
    m_tripsGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    setWindowTitle(tr("Client - %1").arg(GetDefaultMenuItemText()));
}

// Last name Doe and first name Jane give "Doe, Jane". The isActive() test keeps fields from being
// read before a record is loaded.
QString SampleClientForm::GetDefaultMenuItemText()
{
    if (m_isNewRecord || !m_client.isActive())
        return tr("New Client");
    return QStringLiteral("%1, %2").arg(m_client.fieldByName("LASTNAME").asString(),
                                        m_client.fieldByName("FIRSTNAME").asString());
}

bool SampleClientForm::ProcessMandatoryFields()
{
    // Pushes text still held in the editors into m_client first; otherwise the check below would
    // read the old last name. A name of blanks only counts as empty.
    FieldLink::updateRecords(this);
    if (m_client.fieldByName("LASTNAME").asString().trimmed().isEmpty()) {
        MessagePresenter::instance().showError(this, tr("Last name is required."));
        return false;
    }
    return true;
}

void SampleClientForm::DoAssignFieldValues()
{
    // A non-empty refuseSaveWith makes the save fail with that message before anything is written.
    if (!m_store.refuseSaveWith.isEmpty())
        throw Exception(m_store.refuseSaveWith);
    // Finishes a pending edit, so the copy below reads a posted row.
    if (m_client.state() != DataSetState::Browse)
        m_client.post();
    if (m_isNewRecord) {
        m_store.clients.last();
        // An empty store starts at 1; otherwise a last row numbered 41 gives 42. This relies on
        // the last row holding the highest number.
        m_recordNo = m_store.clients.isEmpty() ? 1 : m_store.clients.fieldByName("CLIENTNO").asLargeInt() + 1;
        // The number goes into the form's row first, so copyValues carries it to the store with
        // the other fields.
        m_client.edit();
        m_client.fieldByName("CLIENTNO").setAsLargeInt(m_recordNo);
        m_client.post();
        m_store.clients.append();
    } else {
        // Other methods move the store's cursor, so find the row again before editing it.
        m_store.clients.locate("CLIENTNO", {m_recordNo});
        m_store.clients.edit();
    }
    copyValues(m_client, m_store.clients);
    m_store.clients.post();
    m_store.clients.mergeChangeLog();
    m_client.mergeChangeLog();
}

// Leaves one posted row with defaults and no trips. CLIENTNO stays unset until DoAssignFieldValues
// assigns it.
void SampleClientForm::DoPrepareNewRecord()
{
    m_client.close();
    m_client.createDataSet();
    m_client.append();
    m_client.fieldByName("VIP").setAsString("N");
    m_client.fieldByName("CATEGORY").setAsString("Leisure");
    m_client.post();
    m_trips.close();
    m_trips.createDataSet();
    setWindowTitle(tr("Client - %1").arg(GetDefaultMenuItemText()));
}

void SampleClientForm::SetDefaultBounds()
{
    resize(760, 560);
}

// Editors become read-only rather than disabled, and the Close button is left alone so the form
// can still be closed.
void SampleClientForm::SetControlsEnabled(bool enabled)
{
    setOwnedEditsReadOnly(!enabled);
    m_save->setEnabled(enabled);
}

void SampleClientForm::saveClicked()
{
    try {
        // The title is rebuilt only after a successful save, since the client's name may have
        // changed.
        if (DoSaveRecord())
            setWindowTitle(tr("Client - %1").arg(GetDefaultMenuItemText()));
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}
