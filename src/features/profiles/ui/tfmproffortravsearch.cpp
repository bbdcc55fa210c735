/*
 * Searches profiles by the criteria typed in and hands the chosen one, together with a passenger
 * number, to the profile opener for linking. A search passes through fixed stages: the query is
 * prepared, parameters are set from the filled controls, it is run, its columns are arranged, and
 * the dataset is attached to the grid's model. hasResults then governs the Link button. The search
 * module is created on first use and kept, so its dataset is shared by searching, display and
 * linking.
 */
#include "features/profiles/ui/tfmproffortravsearch.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/client/managerview.h"
#include "features/query/sql/sharedcaptions.h"
#include "platform/exception.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Longest text, in characters, that each of the four text criteria accepts.
constexpr int TextLength = 200;

/// The result columns in their order, with their captions.
struct ResultColumn
{
    const char *field;
    const char *caption;
};
// The order here is the order on screen. The type code has to stay first, because
// showResultColumns gives the first column shown the type's text handler.
constexpr ResultColumn ResultColumns[] = {{"PROFILETYPE_LINKCODE", "Profile Type"},
                                          {"NAME", "Name"},
                                          {"LASTNAME", "Last Name"},
                                          {"FIRSTNAME", "First Name"},
                                          {"INTERFACEID", "Interface ID"}};

/// "L" for a leisure profile and "S" for a service-provider-only vendor; the stored code otherwise.
void showTypeCode(const Field &type, QString &text)
{
    // Changes only the text shown, not the stored value. The vendor case also looks at another
    // field of the same dataset: a V whose service-provider-only field holds Y or S shows as S,
    // while any other value, or the field's absence, leaves V.
    text = type.asString();
    if (text == u"I") {
        text = QStringLiteral("L");
    } else if (text == u"V") {
        const Field *spOnly = type.dataSet().findField(ProfilesTables::ProfileCols::ServiceProviderOnly);
        if (spOnly && (spOnly->asString() == u"Y" || spOnly->asString() == u"S"))
            text = QStringLiteral("S");
    }
}

} // namespace

// The passenger number is not a constructor argument; btnLinkClick uses whatever m_passengerNo
// holds by then.
TfmProfForTravSearch::TfmProfForTravSearch(TDMAppServerClient *connection, QWidget *parent)
    : TfmKSBase(parent, true), m_connection(connection)
{
    setObjectName(QStringLiteral("fmProfForTravSearch"));
    setWindowTitle(tr("Profile Query"));
    auto *fields = new QFormLayout;
    // Takes the label and edit pointers by reference, so creating the widgets also assigns the
    // members passed in.
    const auto addEdit = [&](QLabel *&label, QLineEdit *&edit, const char *name, const QString &caption) {
        label = new QLabel(caption, this);
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(TextLength);
        label->setBuddy(edit);
        fields->addRow(label, edit);
    };
    addEdit(lblName, edtName, "edtName", tr("Name"));
    addEdit(lblLastName, edtLastName, "edtLastName", tr("Last Name"));
    addEdit(lblFirstName, edtFirstName, "edtFirstName", tr("First Name"));
    addEdit(lblInterfaceID, edtInterfaceID, "edtInterfaceID", tr("Interface ID"));

    lblProfType = new QLabel(tr("Profile Type"), this);
    cboProfType = new QComboBox(this);
    cboProfType->setObjectName(QStringLiteral("cboProfType"));
    // The empty first entry stands for no restriction. The other captions are turned back into
    // type codes by ProfileTypeCode when a search starts, so they must stay texts it recognises.
    cboProfType->addItems({QString(), SharedCaptions::TextIndividual(), SharedCaptions::TextCommercial(),
                           SharedCaptions::TextVendor(), SharedCaptions::TextServiceProvider(),
                           SharedCaptions::TextAgent(), SharedCaptions::TextOther()});
    fields->addRow(lblProfType, cboProfType);
    lblProfileNo = new QLabel(tr("Profile No"), this);
    edtProfileNo = new TNumEdit(this);
    edtProfileNo->setObjectName(QStringLiteral("edtProfileNo"));
    fields->addRow(lblProfileNo, edtProfileNo);
    lblProfStatus = new QLabel(tr("Profile Status"), this);
    cboProfStatus = new QComboBox(this);
    cboProfStatus->setObjectName(QStringLiteral("cboProfStatus"));
    cboProfStatus->addItems({QString(), tr("Active"), tr("Inactive")});
    // Searches start out limited to active profiles. setSearchParameters reads this box by
    // position, so the order of blank, Active and Inactive must not change.
    cboProfStatus->setCurrentIndex(1);
    fields->addRow(lblProfStatus, cboProfStatus);

    m_results = new DataSetTableModel(this);
    gResults = new QTableView(this);
    gResults->setObjectName(QStringLiteral("gResults"));
    gResults->setModel(m_results);
    gResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    gResults->setSelectionMode(QAbstractItemView::SingleSelection);
    gResults->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    btnSearch = new QPushButton(tr("Search"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnLink = new QPushButton(tr("Link"), this);
    btnLink->setObjectName(QStringLiteral("btnLink"));
    btnLink->setDefault(true);
    // Link stays disabled until a search has returned rows.
    btnLink->setEnabled(false);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(btnSearch, 0, Qt::AlignBottom);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLink);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gResults, 1);
    layout->addLayout(buttons);

    connect(btnSearch, &QPushButton::clicked, this, &TfmProfForTravSearch::btnSearchClick);
    connect(btnLink, &QPushButton::clicked, this, &TfmProfForTravSearch::btnLinkClick);
    // A double click on a row does the same as Link and goes through the same checks.
    connect(gResults, &QTableView::doubleClicked, this, &TfmProfForTravSearch::btnLinkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The model is a child object, deleted by the base class only after this class's own members are
// gone. Detaching it here means it no longer refers to the search module's dataset by then.
TfmProfForTravSearch::~TfmProfForTravSearch()
{
    m_results->setDataSet(nullptr);
}

// Creates the module on the first call and returns the same one later, so opening and cancelling
// the dialog creates none. hasResults tests the pointer directly for the same reason.
TdmSelectProfileClient &TfmProfForTravSearch::profileSearch()
{
    if (!m_profileSearch)
        m_profileSearch = CreateClientDM<TdmSelectProfileClient>(m_connection);
    return *m_profileSearch;
}

bool TfmProfForTravSearch::SearchParametersAreValid(QStringList &errors)
{
    errors.clear();
    return errors.isEmpty();
}

// Sets a parameter only for a criterion that is filled in; the rest are left as the prepared query
// has them. It must therefore run after PrepareQuery and before RunQuery.
void TfmProfForTravSearch::setSearchParameters()
{
    TdmSelectProfileClient &search = profileSearch();
    const auto setText = [&search](const char *param, const QLineEdit *edit) {
        // Criteria are sent in upper case: "smith" goes out as "SMITH".
        if (!edit->text().isEmpty())
            search.ParamByName(QLatin1String(param)).setAsString(edit->text().toUpper());
    };
    setText("NAME", edtName);
    setText("LASTNAME", edtLastName);
    setText("FIRSTNAME", edtFirstName);
    setText("INTERFACEID", edtInterfaceID);

    const QString type = ManagerView::ProfileTypeCode(cboProfType->currentText()).toUpper();
    const char *typeParam = type == u"I" || type == u"L" ? "ProfileTypeInd"
                            : type == u"C"               ? "ProfileTypeCom"
                            : type == u"V" || type == u"S" ? "ProfileTypeVen"
                            : type == u"A"               ? "ProfileTypeAgt"
                            : type == u"O"               ? "ProfileTypeOth"
                                                         : nullptr;
    if (typeParam)
        search.ParamByName(QLatin1String(typeParam)).setAsLargeInt(1);
    // A service provider is searched as a vendor with an extra flag: code S sets both
    // ProfileTypeVen and IncServProv to 1, while code V sets ProfileTypeVen alone.
    if (type == u"S")
        search.ParamByName(QStringLiteral("IncServProv")).setAsLargeInt(1);

    // The conversion itself decides whether the number takes part: " 42 " is trimmed and sent as
    // 42, while an empty field fails to convert and sends nothing.
    bool isNumber = false;
    const qint64 profileNo = edtProfileNo->text().trimmed().toLongLong(&isNumber);
    if (isNumber)
        search.ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(profileNo);

    // Position 0, the blank entry, matches neither branch, so profiles of both states are
    // searched.
    if (cboProfStatus->currentIndex() == 1)
        search.ParamByName(QStringLiteral("ISACTIVE")).setAsString(QStringLiteral("Y"));
    else if (cboProfStatus->currentIndex() == 2)
        search.ParamByName(QStringLiteral("ISACTIVE")).setAsString(QStringLiteral("N"));
}

// Needs the query to have run, since it works on the fields of its result. All fields are hidden
// first, so a column the query returns but the table does not name stays out of the grid.
void TfmProfForTravSearch::showResultColumns()
{
    DataSet &rows = profileSearch().MainQuery();
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    int position = 0;
    for (const ResultColumn &column : ResultColumns) {
        Field *field = rows.findField(QLatin1String(column.field));
        // A field missing from the result is skipped before position advances, so the remaining
        // columns close up without a gap.
        if (!field)
            continue;
        field->setVisible(true);
        field->setDisplayLabel(tr(column.caption));
        field->setIndex(position++);
        // The position has just been incremented, so 1 means the first column shown: it is centred
        // and gets the code text, the others a width of 20.
        if (position == 1) {
            field->setAlignment(Qt::AlignCenter);
            field->setOnGetText([](const Field &sender, QString &text, bool) { showTypeCode(sender, text); });
        } else {
            field->setDisplayWidth(20);
        }
    }
}

// Prepares and runs the query anew for each search, on the same module. An error during any stage
// is shown here and does not leave the slot.
void TfmProfForTravSearch::btnSearchClick()
{
    QStringList errors;
    if (!SearchParametersAreValid(errors)) {
        MessagePresenter::instance().showError(this, errors.join(u'\n'));
        return;
    }
    // The grid is disabled while the query runs and enabled again only if it was so before. The
    // second step stands after the catch, so an error does not leave the grid disabled.
    const bool wasEnabled = gResults->isEnabled();
    if (wasEnabled)
        gResults->setEnabled(false);
    try {
        // The model lets go of the old rows before the query is prepared again, so it does not
        // follow a dataset that is being rebuilt under it.
        m_results->setDataSet(nullptr);
        TdmSelectProfileClient &search = profileSearch();
        search.PrepareQuery();
        setSearchParameters();
        search.RunQuery();
        showResultColumns();
        // Attached last, when visibility, labels and order are already set, so the grid takes up
        // the finished columns.
        m_results->setDataSet(&search.MainQuery());
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    if (wasEnabled)
        gResults->setEnabled(true);
    btnLink->setEnabled(hasResults());
    // The first row is selected so that Link has a target straight away.
    if (hasResults())
        gResults->selectRow(0);
    else
        MessagePresenter::instance().showInformation(this, tr("No Matching Profiles Found."));
}

// False before the first search, when there is no module yet, and also when the query is not open
// or returned no rows.
bool TfmProfForTravSearch::hasResults() const
{
    return m_profileSearch && m_profileSearch->MainQuery().isActive() && !m_profileSearch->MainQuery().isEmpty();
}

// Also reached by double click, so it checks for rows itself and does not rely on the button being
// disabled. It makes no link; it only passes the two numbers on in the request.
void TfmProfForTravSearch::btnLinkClick()
{
    if (!hasResults())
        return;
    DataSet &rows = m_profileSearch->MainQuery();
    // Without a current cell the first row is taken.
    const int row = gResults->currentIndex().isValid() ? gResults->currentIndex().row() : 0;
    // Reads the profile number by the grid's row and does not depend on which record the dataset
    // itself stands on.
    const qint64 profileNo = rows.valueAt(row, rows.fieldByName(ProfilesTables::ProfileCols::ProfileNo)).toLongLong();
    // A traveler who already has this link is refused before the dialog closes, so another row can
    // be chosen.
    if (m_profileSearch->PassengerIsLinkedToProfile(profileNo, m_passengerNo)) {
        MessagePresenter::instance().showError(this, tr("Traveler is already linked to this profile."));
        return;
    }
    // Ends the dialog before the profile form opens, so the two do not stand on top of each other.
    // The object still exists until this slot returns, so its passenger number can be read below.
    accept();
    ProfileOpener::Request request;
    request.profileNo = profileNo;
    request.linkPassengerNo = m_passengerNo;
    try {
        // With no opener registered nothing is opened, and the dialog has still been accepted.
        if (ProfileOpener *opener = ProfileOpener::Instance())
            opener->ShowProfileForm(request);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}
