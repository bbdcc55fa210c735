/*
 * Lets the user pick profile columns of one of four kinds and writes them for the chosen rows to a
 * text file. Choosing a kind fills bFields from that kind's column list and moves its usual
 * columns to bExpFields, whose order becomes the column order. Export runs from bOKClick through
 * validateFileName to runExport, which has m_dmFileExp prepare and open the query and
 * ProfileExportWriter write it. Map files save and restore most of these controls, choices and
 * columns by their shown texts. List items hold bare pointers into the four column lists, which
 * the dialog keeps for its lifetime.
 */
#include "features/reports/ui/tfmfileexport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/exportcollists.h"
#include "features/reports/client/exportmapfile.h"
#include "features/reports/client/tdmfileexportclient.h"
#include "features/reports/client/tdmprofilecrossrefclient.h"
#include "features/reports/client/tdmselectprofilemarketingclient.h"
#include "features/reports/ui/tfmprogressgen.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/ttranslationmanager.h"
#include "ui/waitcursorscope.h"
#include "util/filefuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

using ExportColumnRefs::Kind;

namespace {

// The values are the rows of cbIncludeCol, so they must follow the order of ExportKinds.
enum ExportKindIndex { GeneralKind = 0, MarketingKind = 1, TravelerKind = 2, CardsKind = 3 };

QString lookup(const char *key, const char *english)
{
    return TranslationManager().LookupString(QLatin1String(key), QLatin1String(english));
}

QString exportTr(const char *text)
{
    return QCoreApplication::translate("TfmFileExport", text);
}

Kind kindOf(int index)
{
    switch (index) {
    case MarketingKind:
        return Kind::Marketing;
    case TravelerKind:
        return Kind::Traveler;
    case CardsKind:
        return Kind::Cards;
    default:
        return Kind::General;
    }
}

/// The captions moved into the export list when a kind is chosen, in file order.
QStringList defaultColumns(int kind)
{
    const QString city = lookup("TEXT_CITY", "City");
    const QString state = lookup("TEXT_STATE", "State");
    const QString zip = lookup("TEXT_ZIPCODE", "Zip Code");
    // Builds captions such as "ADDRESS." plus "City" as "ADDRESS.City". They are matched by text
    // against the column lists, so a wording that differs from the list's caption is not found and
    // its column stays among the available ones.
    const auto prefixed = [](const QString &prefix, const QStringList &names) {
        QStringList captions;
        for (const QString &name : names)
            captions << prefix + name;
        return captions;
    };
    switch (kind) {
    case GeneralKind:
        return prefixed(QStringLiteral("PROFILE."),
                        {exportTr("Name"), exportTr("Courtesy Title"), exportTr("First Name"), exportTr("Last Name"),
                         exportTr("Salutation"), exportTr("Additional Name")})
            + prefixed(QStringLiteral("ADDRESS."), {exportTr("Address Line 1"), exportTr("Address Line 2"),
                                                     exportTr("Apt/Suite"), city, state, zip, exportTr("Country")});
    case MarketingKind:
        return {QStringLiteral("PROFILEMARKETING.PROFILE_LINKNO"), QStringLiteral("MARKETINGCATEGORY.Category Name"),
                QStringLiteral("MARKETINGCODE.CODEVALUE")};
    case TravelerKind:
        return prefixed(QStringLiteral("TRAVELER/CONTACT."),
                        {exportTr("Name"), exportTr("Department"), exportTr("Courtesy Title"), exportTr("Last Name"),
                         exportTr("First Name"), exportTr("Middle Name"), exportTr("Relationship")})
            + prefixed(QStringLiteral("TRAVELER/CONTACTADDRTABLE."),
                       {exportTr("Address Line 1"), exportTr("Address Line 2"), exportTr("Apt/Suite"), city, state,
                        zip, exportTr("Country")})
            + prefixed(QStringLiteral("PROFILE TRAVELER/CONTACT."), {exportTr("Department"), exportTr("Relationship")});
    default:
        return {QStringLiteral("CC.PROFILE_LINKNO"), QStringLiteral("CARDTYPE.Card Type Description"),
                QStringLiteral("CC.") + exportTr("Card Code"), QStringLiteral("CC.") + exportTr("Card Description"),
                QStringLiteral("CC.") + exportTr("Card Number"), QStringLiteral("CC.") + exportTr("Name on Card"),
                QStringLiteral("CC.") + exportTr("Expiration")};
    }
}

/// The captions the field lists never offer.
bool isOffered(const QString &caption)
{
    // Compared whole and without regard to case. Because fillFieldLists leaves these out of
    // bFields, a loaded map cannot bring them back either.
    static const QStringList hidden{QStringLiteral("PROFILE.Primary Agent"), QStringLiteral("PROFILE.Remarks"),
                                    QStringLiteral("PROFILE.Profile Color"),
                                    QStringLiteral("PROFILE TRAVELER/CONTACT.PASSENGER_LINKNO")};
    return !hidden.contains(caption, Qt::CaseInsensitive);
}

// The pointer that fillFieldLists stored; it is not owned by the item. It must be read back as the
// type that was stored, a const void pointer, or value() gives null.
const TColItem *itemColumn(const QListWidgetItem *item)
{
    return static_cast<const TColItem *>(item->data(Qt::UserRole).value<const void *>());
}

QListWidgetItem *findCaption(QListWidget &list, const QString &caption)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(caption, Qt::CaseInsensitive) == 0)
            return list.item(row);
    }
    return nullptr;
}

// Answers -1 when no entry matches, which LoadExportMap uses to reject a map.
int indexOfText(const QComboBox &box, const QString &text)
{
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TfmFileExport::TfmFileExport(Sources sources, QWidget *parent)
    : TfmBaseRepDialog(parent)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmFileExport"));
    setWindowTitle(exportTr("File Export"));
    // The dialog stays open after an export, so another can follow with other columns.
    SetOkClosesDialog(false);
    // The column lists are built once and not per kind change, because list items point into them.
    m_genColList = TKSPColList::Make<TExportProfileGenColList>(m_sources.moreFieldCategories);
    m_marketingColList = TKSPColList::Make<TProfMarketingColList>(nullptr);
    m_passColList = TKSPColList::Make<TProfPassengerColList>(nullptr);
    m_cardsColList = TKSPColList::Make<TProfCardsColList>(nullptr);
    // Without a connection the module stays null: runExport then refuses, and no query can be set.
    if (m_sources.connection)
        m_dmFileExp = CreateClientDM<TdmFileExportClient>(m_sources.connection);
    buildForm();
    connectControls();
    // The marketing box starts unchecked, so this greys its format controls at the start.
    cIncMarketingClick();
}

TfmFileExport::~TfmFileExport() = default;

// The position of each text is its ExportKindIndex. The text itself goes into map files and is
// compared again on load, so a map saved under another wording is refused.
QStringList TfmFileExport::ExportKinds()
{
    return {exportTr("Profile General Info"), exportTr("Profile Marketing Info"), exportTr("Profile Traveler Info"),
            exportTr("Cards Info")};
}

// PrepareProfGenExpQuery gets the choice as a position, so the order matters as much as the texts.
QStringList TfmFileExport::AddressChoices()
{
    return {exportTr("Primary (Secondary if within time frame)"), lookup("TEXT_PRIMARY", "Primary"),
            lookup("TEXT_BILLTO", "Bill To"), lookup("TEXT_SHIPTO", "Ship To"), exportTr("Second"),
            exportTr("Alternate")};
}

void TfmFileExport::buildForm()
{
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    eFileName = named(new QLineEdit(this), "eFileName");
    btnFileName = named(new QPushButton(QStringLiteral("..."), this), "btnFileName");
    cbIncludeCol = named(new QComboBox(this), "cbIncludeCol");
    bFields = named(new QListWidget(this), "bFields");
    // Only the available list sorts itself. The export list must keep the order the user gives it,
    // since that is the order of the columns.
    bFields->setSortingEnabled(true);
    bFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bExpFields = named(new QListWidget(this), "bExpFields");
    bExpFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A kind offers up to a hundred columns: the lists take what height the screen leaves.
    for (QListWidget *list : {bFields, bExpFields})
        list->setMinimumHeight(240);
    IncludeBtn = named(new QPushButton(QStringLiteral(">"), this), "IncludeBtn");
    IncAllBtn = named(new QPushButton(QStringLiteral(">>"), this), "IncAllBtn");
    ExcludeBtn = named(new QPushButton(QStringLiteral("<"), this), "ExcludeBtn");
    ExAllBtn = named(new QPushButton(QStringLiteral("<<"), this), "ExAllBtn");
    btnUp = named(new QPushButton(exportTr("Up"), this), "btnUp");
    btnDown = named(new QPushButton(exportTr("Down"), this), "btnDown");
    ckIncMarkPermitOnly = named(new QCheckBox(exportTr("Include Only Addresses with Marketing Permission Checked"), this),
                                "ckIncMarkPermitOnly");
    ckIncMarkPermitOnly->setChecked(true);
    pMarketingInfo = named(new QGroupBox(this), "pMarketingInfo");
    cbAddrType = named(new QComboBox(pMarketingInfo), "cbAddrType");
    cbAddrType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cIncMarketing = named(new QCheckBox(exportTr("Include Marketing Info."), pMarketingInfo), "cIncMarketing");
    lDelimiter = named(new QLabel(exportTr("Delimiter:"), pMarketingInfo), "lDelimiter");
    // Radio buttons with the same parent exclude one another; these two sit in their own group
    // box, so they do not disturb the file type pair.
    rbCaret = named(new QRadioButton(exportTr("Caret"), pMarketingInfo), "rbCaret");
    rbSemiColon = named(new QRadioButton(exportTr("Semi-Colon"), pMarketingInfo), "rbSemiColon");
    rbCaret->setChecked(true);
    lCodeFormat = named(new QLabel(exportTr("Marketing Info Format:"), pMarketingInfo), "lCodeFormat");
    cbMarkCodeFormat = named(new QComboBox(pMarketingInfo), "cbMarkCodeFormat");
    // runExport tests for index 1, so the partner entry must stay second.
    cbMarkCodeFormat->addItems({exportTr("Code Value"), exportTr("Partner ID")});
    cIncNames = named(new QCheckBox(exportTr("Include Field Names"), this), "cIncNames");
    cIncNames->setChecked(true);
    chNoSort = named(new QCheckBox(exportTr("No Sorting (Faster)"), this), "chNoSort");
    chNoSort->setChecked(true);
    chCleanExport = named(new QCheckBox(exportTr("Export Clean Address Data Only"), this), "chCleanExport");
    chCleanExport->setToolTip(exportTr("Exports profiles that have clean addresses (MUST have Address1, City, State, Zip)"));
    auto *fileType = named(new QGroupBox(exportTr("Ascii File Type"), this), "gbFileType");
    rCommaDel = named(new QRadioButton(exportTr("Comma delimited"), fileType), "rCommaDel");
    rTabDel = named(new QRadioButton(exportTr("Tab delimited"), fileType), "rTabDel");
    rTabDel->setChecked(true);
    Button1 = named(new QPushButton(exportTr("Load Settings"), this), "Button1");
    Button2 = named(new QPushButton(exportTr("Save Settings"), this), "Button2");
    bOK->setText(exportTr("Export"));
    bCancel->setText(exportTr("Close"));

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(exportTr("File Name:"), this));
    fileRow->addWidget(eFileName, 1);
    fileRow->addWidget(btnFileName);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *button : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn, btnUp, btnDown})
        moves->addWidget(button);
    moves->addStretch();
    auto *available = new QVBoxLayout;
    available->addWidget(new QLabel(exportTr("Fields Available"), this));
    available->addWidget(bFields);
    auto *chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(exportTr("Fields in Export File"), this));
    chosen->addWidget(bExpFields);
    auto *lists = new QHBoxLayout;
    lists->addLayout(available, 1);
    lists->addLayout(moves);
    lists->addLayout(chosen, 1);

    auto *marketing = new QGridLayout(pMarketingInfo);
    marketing->addWidget(new QLabel(exportTr("Use Profile Address:"), pMarketingInfo), 0, 0);
    marketing->addWidget(cbAddrType, 0, 1, 1, 3);
    marketing->addWidget(cIncMarketing, 1, 0, 1, 4);
    marketing->addWidget(lDelimiter, 2, 0);
    marketing->addWidget(rbCaret, 2, 1);
    marketing->addWidget(rbSemiColon, 2, 2);
    marketing->addWidget(lCodeFormat, 3, 0);
    marketing->addWidget(cbMarkCodeFormat, 3, 1, 1, 3);

    auto *fileTypeLayout = new QVBoxLayout(fileType);
    fileTypeLayout->addWidget(rCommaDel);
    fileTypeLayout->addWidget(rTabDel);
    auto *checks = new QVBoxLayout;
    for (QCheckBox *box : {cIncNames, chNoSort, chCleanExport, ckIncMarkPermitOnly})
        checks->addWidget(box);
    auto *maps = new QVBoxLayout;
    maps->addWidget(Button1);
    maps->addWidget(Button2);
    maps->addStretch();
    auto *options = new QHBoxLayout;
    options->addWidget(pMarketingInfo);
    options->addLayout(checks);
    options->addWidget(fileType);
    options->addLayout(maps);

    OptionsLayout()->addLayout(fileRow);
    OptionsLayout()->addWidget(cbIncludeCol);
    OptionsLayout()->addLayout(lists, 1);
    OptionsLayout()->addLayout(options);
}

void TfmFileExport::connectControls()
{
    // activated comes only from a choice by the user, not from setCurrentIndex. Code that sets the
    // kind must therefore fill the lists itself, as showEvent and LoadExportMap do. Choosing the
    // same kind again also raises it and resets the export list to the defaults.
    connect(cbIncludeCol, &QComboBox::activated, this, [this] { cbIncludeColChange(); });
    connect(cIncMarketing, &QCheckBox::clicked, this, [this] { cIncMarketingClick(); });
    connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QPushButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QPushButton::clicked, this, [this] { ExAllBtnClick(); });
    connect(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    connect(btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });
    connect(btnFileName, &QPushButton::clicked, this, [this] { btnFileNameClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TfmFileExport::SetCurrentGridImpl(QTableView *grid)
{
    TfmBaseRepDialog::SetCurrentGridImpl(grid);
}

// runExport falls back to this dataset when the current grid is no TOPDBGrid. Without a data
// module the call does nothing.
void TfmFileExport::SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql)
{
    if (m_dmFileExp)
        m_dmFileExp->SetCurrentQuery(dataset, std::move(sql));
}

const DataSet *TfmFileExport::CurrentQuery() const
{
    return m_dmFileExp ? m_dmFileExp->CurrentQuery() : nullptr;
}

void TfmFileExport::showEvent(QShowEvent *event)
{
    TfmBaseRepDialog::showEvent(event);
    // The choices are filled on the first show only, so hiding and showing the dialog keeps the
    // user's columns.
    if (m_shown)
        return;
    m_shown = true;
    cbIncludeCol->clear();
    cbIncludeCol->addItems(ExportKinds());
    cbAddrType->clear();
    cbAddrType->addItems(AddressChoices());
    cbIncludeCol->setCurrentIndex(GeneralKind);
    cbAddrType->setCurrentIndex(0);
    cbIncludeColChange();
    eFileName->setFocus();
}

TKSPColList &TfmFileExport::columnListOf(int kind) const
{
    switch (kind) {
    case MarketingKind:
        return *m_marketingColList;
    case TravelerKind:
        return *m_passColList;
    case CardsKind:
        return *m_cardsColList;
    default:
        return *m_genColList;
    }
}

void TfmFileExport::fillFieldLists(int kind)
{
    // clear deletes the items, chosen ones included, but not the columns they point to.
    bFields->clear();
    bExpFields->clear();
    const TKSPColList &list = columnListOf(kind);
    for (int i = 0; i < list.Count(); ++i) {
        const TColItem *column = list.GetColItems(i);
        QString caption = column->DisplayText;
        // Only the shown caption changes: the item still points to the same column, so the export
        // reads the same field. Maps store the shown caption, and it is found again because
        // LoadExportMap fills the lists through here before it looks captions up.
        if (caption.compare(QLatin1String("CC.PASSENGER_LINKNO"), Qt::CaseInsensitive) == 0)
            caption = QStringLiteral("TRAVELER/CONTACT.") + exportTr("Traveler No");
        if (!isOffered(caption))
            continue;
        auto *item = new QListWidgetItem(caption);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<const void *>(column)));
        bFields->addItem(item);
    }
}

void TfmFileExport::moveDefaultColumns(int kind)
{
    // Moved one at a time in the order of defaultColumns, not in the sorted order of bFields. For
    // the general kind the export thus starts with PROFILE.Name and ends with ADDRESS.Country. A
    // caption the list lacks is passed over.
    for (const QString &caption : defaultColumns(kind)) {
        if (QListWidgetItem *item = findCaption(*bFields, caption))
            moveToExport({item});
    }
}

void TfmFileExport::cbIncludeColChange()
{
    const int kind = cbIncludeCol->currentIndex();
    // Visibility has an effect beyond looks: runExport ignores the permission box while it is
    // hidden.
    ckIncMarkPermitOnly->setVisible(kind == GeneralKind || kind == TravelerKind);
    fillFieldLists(kind);
    moveDefaultColumns(kind);
    pMarketingInfo->setVisible(kind == GeneralKind);
    chCleanExport->setVisible(kind == GeneralKind || kind == TravelerKind);
    updateButtons();
}

void TfmFileExport::cIncMarketingClick()
{
    // Greys the separator and format controls but keeps their values, so checking the box again
    // brings the earlier choice back.
    const bool on = cIncMarketing->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{rbCaret, rbSemiColon, lDelimiter, lCodeFormat, cbMarkCodeFormat})
        control->setEnabled(on);
}

void TfmFileExport::moveToExport(const QList<QListWidgetItem *> &items)
{
    // takeItem hands the item over without deleting it, and addItem gives it to the other list.
    // The row is looked up for each item, because every take shifts the rows below it.
    for (QListWidgetItem *item : items)
        bExpFields->addItem(bFields->takeItem(bFields->row(item)));
}

void TfmFileExport::moveToAvailable(const QList<QListWidgetItem *> &items)
{
    // bFields sorts itself, so a returned column goes to its place by caption and not to the end.
    for (QListWidgetItem *item : items)
        bFields->addItem(bExpFields->takeItem(bExpFields->row(item)));
}

/// The items of `list` that are selected, in list order.
static QList<QListWidgetItem *> selectedInOrder(const QListWidget &list)
{
    QList<QListWidgetItem *> items;
    // Walking the rows gives list order, whatever order the user clicked in.
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->isSelected())
            items << list.item(row);
    }
    return items;
}

static QList<QListWidgetItem *> everyItem(const QListWidget &list)
{
    // A copy of the pointers, so the moves can empty the list without rows being skipped.
    QList<QListWidgetItem *> items;
    for (int row = 0; row < list.count(); ++row)
        items << list.item(row);
    return items;
}

void TfmFileExport::IncludeBtnClick()
{
    moveToExport(selectedInOrder(*bFields));
    updateButtons();
}

void TfmFileExport::IncAllBtnClick()
{
    moveToExport(everyItem(*bFields));
    updateButtons();
}

void TfmFileExport::ExcludeBtnClick()
{
    moveToAvailable(selectedInOrder(*bExpFields));
    updateButtons();
}

void TfmFileExport::ExAllBtnClick()
{
    moveToAvailable(everyItem(*bExpFields));
    updateButtons();
}

void TfmFileExport::btnUpClick()
{
    const int row = bExpFields->currentRow();
    // Row 0 and -1, which means no current row, change nothing.
    if (row > 0) {
        // The take happens before the insert. From A, B, C with row 2, C is taken, leaving A, B,
        // and goes in at 1: A, C, B.
        bExpFields->insertItem(row - 1, bExpFields->takeItem(row));
        bExpFields->setCurrentRow(row - 1);
    }
    updateButtons();
}

void TfmFileExport::btnDownClick()
{
    const int row = bExpFields->currentRow();
    if (row >= 0 && row < bExpFields->count() - 1) {
        // After the take the next row has moved up by one, so row + 1 lies behind it. From A, B, C
        // with row 0: B, C, then B, A, C.
        bExpFields->insertItem(row + 1, bExpFields->takeItem(row));
        bExpFields->setCurrentRow(row + 1);
    }
    updateButtons();
}

void TfmFileExport::updateButtons()
{
    const bool available = bFields->count() > 0;
    const bool chosen = bExpFields->count() > 0;
    IncludeBtn->setEnabled(available);
    IncAllBtn->setEnabled(available);
    // An empty export list disables Export as well, so a click on it brings at least one column to
    // runExport.
    for (QPushButton *button : {ExcludeBtn, ExAllBtn, btnUp, btnDown, bOK})
        button->setEnabled(chosen);
}

void TfmFileExport::btnFileNameClick()
{
    QFileDialog dialog(this, exportTr("Export File"), GetProductDocumentsFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(QStringLiteral("*.txt"));
    // Overwriting is asked by Export itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        eFileName->setText(dialog.selectedFiles().constFirst());
}

// The columns go top to bottom, as pointers into the dialog's column lists and not as copies.
ExportColumns TfmFileExport::exportColumns() const
{
    ExportColumns columns;
    for (int row = 0; row < bExpFields->count(); ++row)
        columns << itemColumn(bExpFields->item(row));
    return columns;
}

// Judged by the column's table name, compared exactly, and not by the caption; one such column is
// enough.
bool TfmFileExport::exportHasAddressColumns() const
{
    const ExportColumns columns = exportColumns();
    return std::any_of(columns.cbegin(), columns.cend(),
                       [](const TColItem *column) { return column->TableName == u"ADDRESS"; });
}

bool TfmFileExport::validateFileName()
{
    // runExport trims the text the same way, so the name checked here is the name opened there.
    const QString fileName = eFileName->text().trimmed();
    if (fileName.isEmpty()) {
        MessagePresenter::instance().showError(this, exportTr("Enter export file name."));
        return false;
    }
    if (QFileInfo::exists(fileName)
        && !MessagePresenter::instance().askYesNo(this, exportTr("File already exists. Overwrite?")))
        return false;
    return true;
}

void TfmFileExport::bOKClick()
{
    TfmBaseRepDialog::bOKClick();
    if (!validateFileName())
        return;
    // An Exception from a step of the export ends here as a message, and the dialog stays open
    // with the user's choices.
    try {
        runExport();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

QList<ExportMarketingCode> TfmFileExport::marketingCodesOf(qint64 profileNo)
{
    // Created on first use and then kept for the profiles that follow, so it is made only when
    // codes are asked for.
    if (!m_marketingCodes)
        m_marketingCodes = CreateClientDM<TdmSelectProfileMarketingClient>(m_sources.connection);
    // The profile's rows must be loaded before they are walked. Their values are copied into the
    // result, which stays valid when the module loads another profile.
    m_marketingCodes->GetProfileMarketing(profileNo);
    DataSet &rows = m_marketingCodes->GetMainQueryDataset();
    const Field &category = rows.fieldByName(QStringLiteral("CATEGORY_LINKNO"));
    const Field &code = rows.fieldByName(QStringLiteral("CODEVALUE"));
    const Field &merge = rows.fieldByName(QStringLiteral("MERGECODE"));
    QList<ExportMarketingCode> codes;
    for (rows.first(); !rows.eof(); rows.next()) {
        // An unchecked code's row has no category.
        if (!category.isNull())
            codes.append({category.value().toLongLong(), code.asString(), merge.asString()});
    }
    return codes;
}

ProfileExportLookups TfmFileExport::lookups()
{
    ProfileExportLookups lookups;
    // The callbacks capture the dialog and use m_dmFileExp unchecked. They may be called only
    // while the dialog lives and after runExport has made sure of the module.
    lookups.cardNumber = [this](const Field &encrypted, bool creditCard) {
        return m_dmFileExp->ExportCardNumber(encrypted, creditCard);
    };
    lookups.marketingCodes = [this](qint64 profileNo) { return marketingCodesOf(profileNo); };
    lookups.segmentName = m_sources.segmentName;
    return lookups;
}

void TfmFileExport::runExport()
{
    if (!m_dmFileExp)
        throw Exception(exportTr("File Export is not available on this connection."));
    const WaitCursorScope waitCursor;
    // The covered rows: the grid's, all of them or the selected ones.
    auto *grid = qobject_cast<TOPDBGrid *>(CurrentGrid());
    QList<int> selected;
    if (grid && grid->selectionModel()) {
        for (const QModelIndex &index : grid->selectionModel()->selectedRows())
            selected << index.row();
        // Sorted because the selection model gives the rows in no order to rely on: 7, 2, 4
        // becomes 2, 4, 7.
        std::sort(selected.begin(), selected.end());
    }
    // A grid of another class, or none, leaves the cast null, and the rows come from the set query
    // with no selection.
    const DataSet *rows = grid ? grid->DataSource() : CurrentQuery();
    m_dmFileExp->SetCurrentRows(rows, selected);
    m_dmFileExp->SetIsCurrentView(IsCurrentView());
    // Runs on every way out from here, including exceptions and a file that cannot be opened.
    const auto dropKeys = qScopeGuard([this] { m_dmFileExp->dmCrossRef().DeleteCrossRefList(); });

    const int kind = cbIncludeCol->currentIndex();
    const ExportColumns columns = exportColumns();
    ProfileExportOptions options;
    options.kind = kindOf(kind);
    options.includeNames = cIncNames->isChecked();
    options.delimiter = rTabDel->isChecked() ? u'\t' : u',';
    // The clean box keeps its check mark while hidden for other kinds, so the kind is tested as
    // well.
    options.cleanAddressOnly = chCleanExport->isChecked() && (kind == GeneralKind || kind == TravelerKind);
    // isVisibleTo asks whether the box would show with the dialog, so it does not depend on the
    // dialog itself being visible. A hidden box counts as off although it starts checked.
    const bool permitBox = ckIncMarkPermitOnly->isVisibleTo(this) && ckIncMarkPermitOnly->isChecked();
    switch (kind) {
    case GeneralKind:
        options.general = m_dmFileExp->PrepareProfGenExpQuery(chNoSort->isChecked(), columns,
                                                              cbAddrType->currentIndex(), options.cleanAddressOnly);
        // Without address columns the permission box has nothing to judge.
        options.permitMarketOnly = permitBox && exportHasAddressColumns();
        // The separator and code format are set only for this kind, since only it shows the
        // marketing group.
        options.includeMarketing = cIncMarketing->isChecked();
        options.caretSeparator = rbCaret->isChecked();
        options.partnerIdFormat = cbMarkCodeFormat->currentIndex() == 1;
        break;
    case MarketingKind:
        m_dmFileExp->PrepareProfMarketingExpQuery(columns);
        break;
    case TravelerKind:
        options.permitMarketOnly = permitBox;
        m_dmFileExp->PrepareProfPassExpQuery(columns, chNoSort->isChecked(), options.permitMarketOnly,
                                             options.cleanAddressOnly);
        break;
    default:
        m_dmFileExp->PrepareProfCardExpQuery(columns);
        break;
    }

    const QString fileName = eFileName->text().trimmed();
    // Opened after the query is prepared, so a failed preparation leaves an existing file as it
    // was. From the successful open on, its old content is gone.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MessagePresenter::instance().showError(this, exportTr("Invalid Directory/File Name."));
        return;
    }

    const ExportCodePage codePage(m_sources.codePage.isEmpty() ? ExportCodePage::DefaultName() : m_sources.codePage);
    // The progress window and the query go before the closing message is shown.
    {
        TfmProgressGen progress(this);
        progress.show();
        progress.SetProgress(0);
        // Guards run in reverse order of creation: the query closes first, then the progress
        // window, also when writing throws.
        const auto closeProgress = qScopeGuard([&progress] { progress.CloseMe(); });
        DataSet &result = m_dmFileExp->OpenMainQuery();
        const auto closeQuery = qScopeGuard([this] { m_dmFileExp->CloseMainQuery(); });

        const QList<ExportMarketingCategory> categories =
            options.includeMarketing && m_sources.marketingCategories ? m_sources.marketingCategories()
                                                                      : QList<ExportMarketingCategory>();
        ProfileExportWriter writer(result, columns, options, lookups(), categories);
        writer.SetCodePage(codePage);
        // The callback reports the count so far and answers false once the user has cancelled.
        // After the call, the log entry and the closing message use the returned counts in that
        // case too.
        m_lastResult = writer.Write(file, [&progress](int written) {
            progress.SetProgress(written);
            return !progress.Cancelled();
        });
        file.close();
        m_dmFileExp->LogExport(cbIncludeCol->currentText(), m_lastResult.written, fileName);
    }

    // With 120 written and 3 skipped, this gives "120 records exported to (3 skipped) list.txt";
    // with none skipped, "120 records exported to list.txt".
    QString message = QString::number(m_lastResult.written) + u' ' + exportTr("records exported to");
    if (m_lastResult.skipped() > 0)
        message += QStringLiteral(" (%1 ").arg(m_lastResult.skipped()) + exportTr("skipped") + QStringLiteral(") ");
    else
        message += u' ';
    message += fileName;
    if (m_lastResult.unmappable > 0)
        message += u'\n'
            + exportTr("%1 characters the code page %2 cannot hold were written as \"?\".")
                  .arg(m_lastResult.unmappable)
                  .arg(codePage.Name());
    MessagePresenter::instance().showInformation(this, message);
}

void TfmFileExport::SaveExportMap(const QString &fileName)
{
    // Choices are saved as shown texts and not as positions, so a map survives a reordering of the
    // entries but not a new wording. The file name, the permission box and the selection of rows
    // are not saved.
    ExportMapFile map;
    map.commaDelimited = rCommaDel->isChecked();
    map.includeNames = cIncNames->isChecked();
    map.cleanExport = chCleanExport->isChecked();
    map.noSort = chNoSort->isChecked();
    map.kind = cbIncludeCol->currentText();
    map.includeMarketing = cIncMarketing->isChecked();
    map.caret = rbCaret->isChecked();
    map.semiColon = rbSemiColon->isChecked();
    map.addressChoice = cbAddrType->currentText();
    map.codeFormat = cbMarkCodeFormat->currentText();
    for (int row = 0; row < bExpFields->count(); ++row)
        map.columns << bExpFields->item(row)->text();
    // A map replaces the file whole, so no key of an older map stays behind.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw Exception(exportTr("Unable to write to %1").arg(fileName));
    map.Write(fileName);
}

void TfmFileExport::LoadExportMap(const QString &fileName)
{
    const ExportMapFile map = ExportMapFile::Read(fileName);
    // Checked whole before the dialog changes.
    const int kind = indexOfText(*cbIncludeCol, map.kind);
    const int address = indexOfText(*cbAddrType, map.addressChoice);
    if (kind < 0 || address < 0)
        throw Exception(exportTr("Could not load settings"));

    // Does not raise activated, so cbIncludeColChange does not run and its default columns do not
    // mix with the map's.
    cbIncludeCol->setCurrentIndex(kind);
    // The permission box keeps the visibility it had.
    fillFieldLists(kind);
    pMarketingInfo->setVisible(kind == GeneralKind);
    // The traveler kind keeps the clean box's value, hidden as the map's kind shows it.
    chCleanExport->setVisible(kind == GeneralKind);
    (map.commaDelimited ? rCommaDel : rTabDel)->setChecked(true);
    cIncNames->setChecked(map.includeNames);
    chCleanExport->setChecked(map.cleanExport);
    chNoSort->setChecked(map.noSort);
    cIncMarketing->setChecked(map.includeMarketing);
    // setChecked does not raise clicked, so the format controls are enabled or greyed here.
    cIncMarketingClick();
    // Unchecking the checked button of an exclusive pair has no effect; the change comes from
    // checking the other. A map with semiColon alone ends on the semi-colon, and one with neither
    // leaves the present choice.
    rbCaret->setChecked(map.caret);
    rbSemiColon->setChecked(map.semiColon);
    // An unknown format gives -1 and clears the choice; runExport then treats it as code value,
    // since it tests for 1 alone.
    cbMarkCodeFormat->setCurrentIndex(indexOfText(*cbMarkCodeFormat, map.codeFormat));
    cbAddrType->setCurrentIndex(address);
    // Moved in the map's order, which becomes the file's column order. A caption this kind does
    // not offer is passed over, so fewer columns may arrive than the map names.
    for (const QString &caption : map.columns) {
        if (QListWidgetItem *item = findCaption(*bFields, caption))
            moveToExport({item});
    }
    updateButtons();
}

void TfmFileExport::Button1Click()
{
    const QString fileName = QFileDialog::getOpenFileName(this, exportTr("Load Settings"), GetProductDocumentsFolder(),
                                                          exportTr("Map Files (*.map);;All Files (*)"));
    if (fileName.isEmpty())
        return;
    try {
        LoadExportMap(fileName);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfmFileExport::Button2Click()
{
    QFileDialog dialog(this, exportTr("Save Settings"), GetProductDocumentsFolder(),
                       exportTr("Map Files (*.map);;All Files (*)"));
    // Unlike btnFileNameClick, this dialog keeps its own question before overwriting, so
    // SaveExportMap removes the old file without asking again.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("map"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        SaveExportMap(dialog.selectedFiles().constFirst());
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}
