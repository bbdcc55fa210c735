/*
 * Builds the general and traveler pages of the quick entry window and arranges them by the field
 * rules of the current profile type. The build methods create the controls, store them in the
 * form's members and register captions by name; the layout methods look those captions up again,
 * so building must come first. Layout can run again after the rules change, because it computes
 * positions, sizes and visibility anew and reuses the required-field stars it has already made.
 * The address adjustment differs: it shifts controls from where they stand.
 */
#include "features/profiles/ui/quickentrypages.h"

#include "features/profiles/ui/quickentryrules.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "features/profiles/ui/tfrprofquickentrymorefields.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/hyperlabel.h"
#include "ui/smartcapedit.h"
#include "ui/labelfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

using QuickEntryRules::isM;
using QuickEntryRules::isSet;

namespace {

// The first pixel row below the widget, one more than QRect::bottom() gives: y 92 with height 110
// yields 202. It reads geometry only, so it also works for hidden widgets.
int bottom(const QWidget *w)
{
    return w->y() + w->height();
}

// Null entries are skipped, since an item such as the birthdate group has no separate title.
void showAll(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        if (w)
            w->setVisible(shown);
}

} // namespace

QuickEntryPages::QuickEntryPages(TfmProfQuickEntryDSP &form) : m_form(form) { }

// Widens the state combo for editions other than the US one and takes the room from the country
// field. It needs the controls of BuildGeneralPage. The new geometry is derived from the present
// one, so it is meant for freshly built controls: outside the UK a second call would widen the
// combo again, from 100 to 125.
void QuickEntryPages::AdjustAddressLayout()
{
    // Without global settings the US layout stands, which is the one BuildGeneralPage creates.
    const TCountryCodeType edition
        = m_form.Context().globalSettings ? m_form.Context().globalSettings->DBCountryCode() : TCountryCodeType::Ver_US;
    if (edition == TCountryCodeType::Ver_US)
        return;
    QLabel *countryCaption = m_form.m_captions.value(QStringLiteral("lbCountry"));
    const int oldWidth = m_form.cbState->width();
    // The UK edition takes the width of the apartment field, 90 as built; the others get five
    // quarters of the old width, so 80 becomes 100.
    const int newWidth
        = edition == TCountryCodeType::Ver_UK ? m_form.edAptSuite->width() : int(std::lround(oldWidth * 5.0 / 4.0));
    const int gained = newWidth - oldWidth;
    m_form.cbState->setFixedWidth(newWidth);
    // The country field moves right by the gain and shrinks by the same amount, which keeps its
    // right edge in place. With a gain of 20 it goes from x 434, width 204 to x 454, width 184,
    // and still ends at 638.
    m_form.edCountry->move(m_form.edCountry->x() + gained, m_form.edCountry->y());
    m_form.edCountry->setFixedWidth(m_form.edCountry->width() - gained);
    countryCaption->move(countryCaption->x() + gained, countryCaption->y());
}

// Creates a caption, names it and registers it under that name for the layout methods. Both pages
// share one map, so a name must be unique across them; a repeated one would replace the earlier
// entry. The caller positions the label.
QLabel *QuickEntryPages::caption(QWidget *page, const char *name, const QString &text)
{
    // Captions of the user-defined lists open the list editor of their buffer; the combos reload on return.
    static const std::pair<const char *, int> ListCaptions[] = {
        {"hlProfCourtesyTitle", 1},
        {"hlTravCourtesyTitle", 1},
        {"hlZipCode", 4},
        {"hlCity", 2},
        {"hlState", 3},
        {"lbTravPhoneDesc", 7},
        {"lbTravEmailDesc", 7},
        {"hlRelPos", 9},
    };
    QLabel *label = nullptr;
    // A name found in the table yields a link label tied to its list buffer; the rest fall through
    // to a plain label below. The table holds each name once, so at most one link is made.
    for (const auto &[listCaption, buffer] : ListCaptions) {
        if (qstrcmp(listCaption, name) != 0)
            continue;
        auto *link = new THyperLabel(page);
        link->setText(text);
        link->SetBufferID(buffer);
        // The handler keeps a pointer to this object, so the object has to outlive the labels it
        // creates.
        link->SetOnMasterReturn(
            [this](THyperLabel *sender, QStringList &) { m_form.MasterReturn(sender->BufferID()); });
        if (m_form.m_sources.listController)
            link->SetMasterControler(m_form.m_sources.listController);
        label = link;
    }
    if (!label)
        label = new QLabel(text, page);
    label->setObjectName(QLatin1String(name));
    FitLabelToText(label);
    m_form.m_captions.insert(QLatin1String(name), label);
    return label;
}

// Shows or hides the required-field star of a caption. The star is created on first use and found
// by name afterwards, so repeated layouts move the same label. Callers place the caption and set
// its visibility first, because both are read here.
void QuickEntryPages::placeMarker(const QString &name, QWidget *captionWidget, bool shown)
{
    QLabel *marker = m_form.m_markers.value(name);
    if (!marker) {
        // The star shares the caption's parent, so the caption's coordinates can be used for it
        // unchanged.
        marker = new QLabel(QStringLiteral("*"), captionWidget->parentWidget());
        marker->setObjectName(name);
        m_form.m_markers.insert(name, marker);
        m_form.PrepareRequiredFieldMarker(marker);
    }
    marker->move(captionWidget->x() - marker->width(), captionWidget->y());
    // isHidden() tells whether the caption itself was hidden. isVisible() would also be false
    // while the page around it is not yet on screen, and the stars would be lost in a layout done
    // before showing.
    marker->setVisible(shown && !captionWidget->isHidden());
}

// Creates the name panel and address group at fixed positions, and the sections below them as
// containers without a final place. layoutGeneral later sizes, stacks and shows those sections.
// The change signals are connected last, when the controls they search for exist.
void QuickEntryPages::BuildGeneralPage()
{
    QWidget *page = m_form.m_general;
    m_form.m_namePanel = new QWidget(page);
    m_form.m_namePanel->setObjectName(QStringLiteral("pnlName"));
    m_form.m_namePanel->setGeometry(0, 0, 680, 89);
    QWidget *np = m_form.m_namePanel;
    // Fixes the width only; the height is left to the widget and its style.
    const auto place = [](QWidget *w, int x, int y, int width) {
        w->move(x, y);
        w->setFixedWidth(width);
    };
    caption(np, "lbProfileType", TfmProfQuickEntryDSP::tr("Type"))->move(24, 4);
    m_form.cbProfileType = new QComboBox(np);
    m_form.cbProfileType->setObjectName(QStringLiteral("cbProfileType"));
    place(m_form.cbProfileType, 24, 20, 130);
    m_form.lbProfName = caption(np, "lbProfName", TfmProfQuickEntryDSP::tr("Profile Name"));
    m_form.lbProfName->move(170, 4);
    m_form.edProfileName = new TSmartCapEdit(np);
    m_form.edProfileName->setObjectName(QStringLiteral("edProfileName"));
    m_form.edProfileName->setMaxLength(150);
    place(m_form.edProfileName, 170, 20, 300);
    m_form.lbTeskarPCC = caption(np, "lbTeskarPCC", TfmProfQuickEntryDSP::tr("Teskar PCC"));
    m_form.lbTeskarPCC->move(490, 4);
    m_form.cbTeskarPCC = new QComboBox(np);
    m_form.cbTeskarPCC->setObjectName(QStringLiteral("cbTeskarPCC"));
    place(m_form.cbTeskarPCC, 490, 20, 80);
    // One field of the second name row: the caption at y 46 and the edit 16 pixels lower, at 62.
    // The caption becomes the edit's buddy, so a shortcut in its text would lead to the edit.
    const auto nameEdit = [&](const char *labelName, const QString &text, const char *name, int x, int width) {
        QLabel *label = caption(np, labelName, text);
        label->move(x, 46);
        auto *edit = new TSmartCapEdit(np);
        edit->setObjectName(QLatin1String(name));
        label->setBuddy(edit);
        place(edit, x, 62, width);
        return edit;
    };
    m_form.edLastName = nameEdit("lbProfLastName", TfmProfQuickEntryDSP::tr("Last"), "edLastName", 24, 160);
    m_form.edFirstName = nameEdit("lbProfFirstName", TfmProfQuickEntryDSP::tr("First"), "edFirstName", 200, 160);
    m_form.edMiddleInit = nameEdit("lbProfMidName", TfmProfQuickEntryDSP::tr("Middle"), "edMiddleInit", 376, 90);
    caption(np, "hlProfCourtesyTitle", TfmProfQuickEntryDSP::tr("Courtesy Title"))->move(482, 46);
    m_form.cbCourtesyTitle = new TSmartCapCombo(np);
    m_form.cbCourtesyTitle->setObjectName(QStringLiteral("cbCourtesyTitle"));
    m_form.cbCourtesyTitle->setEditable(true);
    // A combo box has a line edit only once it is editable, so this must follow setEditable(true);
    // before it, lineEdit() returns null.
    m_form.cbCourtesyTitle->lineEdit()->setMaxLength(15);
    place(m_form.cbCourtesyTitle, 482, 62, 110);

    m_form.gbAddress = new QGroupBox(page);
    m_form.gbAddress->setObjectName(QStringLiteral("gbAddress"));
    m_form.gbAddress->setGeometry(8, 92, 664, 110);
    const auto addrEdit
        = [&](const char *labelName, const QString &text, const char *name, int x, int y, int width, int maxLength) {
              QLabel *label = caption(m_form.gbAddress, labelName, text);
              label->move(x, y);
              auto *edit = new TSmartCapEdit(m_form.gbAddress);
              edit->setObjectName(QLatin1String(name));
              edit->setMaxLength(maxLength);
              label->setBuddy(edit);
              place(edit, x, y + 16, width);
              return edit;
          };
    // The combo counterpart of addrEdit, with the same 16 pixel offset; it is editable, so a value
    // outside the list can be typed, and it sets no length limit.
    const auto addrCombo = [&](const char *labelName, const QString &text, const char *name, int x, int y, int width) {
        QLabel *label = caption(m_form.gbAddress, labelName, text);
        label->move(x, y);
        auto *combo = new TSmartCapCombo(m_form.gbAddress);
        combo->setObjectName(QLatin1String(name));
        label->setBuddy(combo);
        combo->setEditable(true);
        place(combo, x, y + 16, width);
        return combo;
    };
    m_form.edAddress1
        = addrEdit("lbAddrLine1", TfmProfQuickEntryDSP::tr("Address Line 1"), "edAddress1", 16, 14, 250, 80);
    m_form.edAddress2
        = addrEdit("lbAddrLine2", TfmProfQuickEntryDSP::tr("Address Line 2"), "edAddress2", 282, 14, 250, 80);
    m_form.edAptSuite = addrEdit("lbAptSuite", TfmProfQuickEntryDSP::tr("Apt/Suite"), "edAptSuite", 548, 14, 90, 20);
    m_form.cbZip = addrCombo("hlZipCode", TfmProfQuickEntryDSP::tr("Zip Code"), "cbZip", 16, 58, 90);
    m_form.cbCity = addrCombo("hlCity", TfmProfQuickEntryDSP::tr("City"), "cbCity", 122, 58, 200);
    m_form.cbState = addrCombo("hlState", TfmProfQuickEntryDSP::tr("State"), "cbState", 338, 58, 80);
    TSmartCapEdit *country = addrEdit("lbCountry", TfmProfQuickEntryDSP::tr("Country"), "edCountry", 434, 58, 204, 80);
    country->SetKeepsCodes(true); // "USA" stays as typed
    m_form.edCountry = country;

    m_form.pnlComm = new QWidget(page);
    m_form.pnlComm->setObjectName(QStringLiteral("pnlComm"));
    m_form.pnlMisc = new QWidget(page);
    m_form.pnlMisc->setObjectName(QStringLiteral("pnlMisc"));
    m_form.gbSpecialDates = new QGroupBox(page);
    m_form.gbSpecialDates->setObjectName(QStringLiteral("gbSpecialDates"));
    // Rows are 44 pixels apart, at y 14 and 58. Every control name ends with its row number, and
    // layoutGeneral relies on that ending to show or hide a whole row, so a new control in a row
    // needs it as well.
    for (int row = 1; row <= 2; ++row) {
        const int y = 14 + (row - 1) * 44;
        const QString n = QString::number(row);
        // The temporary from qPrintable lives until the end of this statement, which is enough
        // because caption() copies the name into strings of its own.
        caption(m_form.gbSpecialDates, qPrintable(QStringLiteral("lbSpecDate") + n),
            TfmProfQuickEntryDSP::tr("Special Date %1").arg(row))
            ->move(16, y + 16);
        auto *month = new QComboBox(m_form.gbSpecialDates);
        month->setObjectName(QStringLiteral("cbMonth") + n);
        place(month, 120, y + 14, 110);
        auto *day = new QLineEdit(m_form.gbSpecialDates);
        day->setObjectName(QStringLiteral("edDay") + n);
        day->setMaxLength(2);
        place(day, 240, y + 14, 32);
        auto *year = new QLineEdit(m_form.gbSpecialDates);
        year->setObjectName(QStringLiteral("edYear") + n);
        year->setMaxLength(4);
        place(year, 282, y + 14, 48);
        auto *type = new QComboBox(m_form.gbSpecialDates);
        type->setObjectName(QStringLiteral("cbDateType") + n);
        place(type, 346, y + 14, 150);
    }
    m_form.pnlMarketing = new QWidget(page);
    m_form.pnlMarketing->setObjectName(QStringLiteral("pnlMarketing"));
    m_form.pnlMoreFields = new QWidget(page);
    m_form.pnlMoreFields->setObjectName(QStringLiteral("pnlMoreFields"));
    m_form.gbProfRemarks = new QGroupBox(TfmProfQuickEntryDSP::tr("  Profile Remarks"), page);
    m_form.gbProfRemarks->setObjectName(QStringLiteral("gbProfRemarks"));
    m_form.gbProfRemarks->setMinimumWidth(590);
    m_form.gbAgencyRemarks = new QGroupBox(TfmProfQuickEntryDSP::tr("  Agency Remarks"), page);
    m_form.gbAgencyRemarks->setObjectName(QStringLiteral("gbAgencyRemarks"));
    m_form.gbAgencyRemarks->setMinimumWidth(590);
    // The agency remarks frame is not part of this program yet: its group stays hidden.
    m_form.gbAgencyRemarks->hide();
    // These sections start hidden and appear when layoutGeneral finds that the rules of the
    // profile type call for them.
    for (QWidget *w : {m_form.pnlComm, m_form.pnlMisc, m_form.pnlMarketing, m_form.pnlMoreFields,
             static_cast<QWidget *>(m_form.gbProfRemarks), static_cast<QWidget *>(m_form.gbSpecialDates)})
        w->hide();

    // Reports edits below a container to the window. The search is recursive and covers the
    // children present at the time of the call, so it has to follow their creation. An editable
    // combo is found twice, as a combo and through its inner line edit, so one change can call the
    // slot more than once.
    const auto watch = [this](QWidget *root) {
        for (QLineEdit *edit : root->findChildren<QLineEdit *>())
            QObject::connect(edit, &QLineEdit::textChanged, &m_form, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
        // The type selector is left out, so choosing a type does not arrive as a change to an
        // entry field.
        for (QComboBox *combo : root->findChildren<QComboBox *>())
            if (combo != m_form.cbProfileType)
                QObject::connect(
                    combo, &QComboBox::currentTextChanged, &m_form, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    };
    watch(m_form.m_namePanel);
    watch(m_form.gbAddress);
    watch(m_form.gbSpecialDates);
}

// Creates the traveler's controls. The name and phone rows get fixed positions here; the marketing
// boxes, the e-mail row and what lies below are only created and sized, because their places
// depend on which fields are shown. layoutTraveler positions them.
void QuickEntryPages::BuildTravelerPage()
{
    QWidget *page = m_form.m_traveler;
    m_form.lbMainTravLabel = new QLabel(page);
    m_form.lbMainTravLabel->setObjectName(QStringLiteral("lbMainTravLabel"));
    m_form.lbMainTravLabel->setGeometry(8, 4, 300, 18);
    // Places a caption at y and its edit 16 pixels below. A maxLength of 0 sets no limit and keeps
    // the default of QLineEdit.
    const auto edit
        = [&](const char *labelName, const QString &text, const char *name, int x, int y, int width, int maxLength) {
              QLabel *label = caption(page, labelName, text);
              label->move(x, y);
              auto *line = new TSmartCapEdit(page);
              line->setObjectName(QLatin1String(name));
              // The phone's "+", "(" and ")" mark its parts; they name no field.
              if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
                  label->setBuddy(line);
              if (maxLength > 0)
                  line->setMaxLength(maxLength);
              line->setFixedWidth(width);
              line->move(x, y + 16);
              return line;
          };
    caption(page, "hlTravCourtesyTitle", TfmProfQuickEntryDSP::tr("Courtesy Title"))->move(19, 28);
    m_form.cbTravCourtesyTitle = new TSmartCapCombo(page);
    m_form.cbTravCourtesyTitle->setObjectName(QStringLiteral("cbTravCourtesyTitle"));
    m_form.cbTravCourtesyTitle->setEditable(true);
    m_form.cbTravCourtesyTitle->setFixedWidth(100);
    m_form.cbTravCourtesyTitle->move(19, 44);
    m_form.edTravFirstName
        = edit("lbTravFirstName", TfmProfQuickEntryDSP::tr("First Name"), "edTravFirstName", 135, 28, 150, 50);
    m_form.edTravMidName
        = edit("lbTravMiddleName", TfmProfQuickEntryDSP::tr("Middle Name"), "edTravMidName", 301, 28, 100, 50);
    m_form.edTravLastName
        = edit("lbTravLastName", TfmProfQuickEntryDSP::tr("Last Name"), "edTravLastName", 417, 28, 160, 50);
    m_form.lbTravTeskarPCC = caption(page, "lbTravTeskarPCC", TfmProfQuickEntryDSP::tr("Teskar PCC"));
    m_form.lbTravTeskarPCC->move(593, 28);
    m_form.cbTravTeskarPCC = new QComboBox(page);
    m_form.cbTravTeskarPCC->setObjectName(QStringLiteral("cbTravTeskarPCC"));
    m_form.cbTravTeskarPCC->setFixedWidth(80);
    m_form.cbTravTeskarPCC->move(593, 44);

    caption(page, "lbTravPhoneEntry", TfmProfQuickEntryDSP::tr("Primary Phone"))->move(19, 72);
    // The helper puts the sign above the field like a normal caption; the next line moves it to
    // the left of the field instead. The edits of this row stand at y 88, from 72 plus 16, and the
    // signs at 91 line up with their text.
    m_form.edTravCC = edit("lbTravCCPlus", QStringLiteral("+"), "edTravCC", 19, 72, 45, 5);
    m_form.m_captions.value(QStringLiteral("lbTravCCPlus"))->move(10, 91);
    m_form.edTravAC = edit("lbTravACOpen", QStringLiteral("("), "edTravAC", 74, 72, 38, 4);
    m_form.m_captions.value(QStringLiteral("lbTravACOpen"))->move(66, 91);
    m_form.edTravPhone = edit("lbTravPhoneClose", QStringLiteral(")"), "edTravPhone", 122, 72, 145, 0);
    m_form.m_captions.value(QStringLiteral("lbTravPhoneClose"))->move(114, 91);
    caption(page, "lbTravPhoneDesc", TfmProfQuickEntryDSP::tr("Description"))->move(278, 72);
    m_form.cbPhoneDesc = new QComboBox(page);
    m_form.cbPhoneDesc->setObjectName(QStringLiteral("cbPhoneDesc"));
    m_form.cbPhoneDesc->setEditable(true);
    m_form.cbPhoneDesc->setFixedWidth(150);
    m_form.cbPhoneDesc->move(278, 88);
    m_form.cbMKPhone
        = new QCheckBox(TfmProfQuickEntryDSP::tr("Agrees to receive marketing calls at this number"), page);
    m_form.cbMKPhone->setObjectName(QStringLiteral("cbMKPhone"));
    // The box is in no Qt layout that would size it, and layoutTraveler measures its bottom edge
    // to place the e-mail row, so it needs its real size now.
    m_form.cbMKPhone->adjustSize();
    caption(page, "lbTravEmailEntry", TfmProfQuickEntryDSP::tr("Primary E-mail"));
    caption(page, "lbTravEmailDesc", TfmProfQuickEntryDSP::tr("Description"));
    m_form.edTravEmail = new TSmartCapEdit(page);
    m_form.edTravEmail->setObjectName(QStringLiteral("edTravEmail"));
    m_form.edTravEmail->setMaxLength(80);
    m_form.edTravEmail->setFixedWidth(250);
    m_form.cbEmailDesc = new QComboBox(page);
    m_form.cbEmailDesc->setObjectName(QStringLiteral("cbEmailDesc"));
    m_form.cbEmailDesc->setEditable(true);
    m_form.cbEmailDesc->setFixedWidth(150);
    m_form.cbMKEmail
        = new QCheckBox(TfmProfQuickEntryDSP::tr("Agrees to receive marketing material at this e-mail address"), page);
    m_form.cbMKEmail->setObjectName(QStringLiteral("cbMKEmail"));
    m_form.cbMKEmail->adjustSize();

    // Creates a caption and combo without a position; the flow in layoutTraveler places them. The
    // fixed width matters there, since it decides when a row is full.
    const auto combo = [&](const char *labelName, const QString &text, const char *name, int width) {
        caption(page, labelName, text);
        auto *box = new QComboBox(page);
        box->setObjectName(QLatin1String(name));
        box->setFixedWidth(width);
        return box;
    };
    m_form.cbGender = combo("lbGender", TfmProfQuickEntryDSP::tr("Gender"), "cbGender", 110);
    m_form.cbCitizenship = combo("lbCitizenship", TfmProfQuickEntryDSP::tr("Citizenship"), "cbCitizenship", 150);
    m_form.cbCitizenship->setEditable(true);
    m_form.gbTravBday = new QGroupBox(TfmProfQuickEntryDSP::tr("Birthdate"), page);
    m_form.gbTravBday->setObjectName(QStringLiteral("gbTravBday"));
    // The fixed size counts in layoutTraveler, where the group flows like a single control and
    // takes 240 pixels of a row with its gap.
    m_form.gbTravBday->setFixedSize(220, 62);
    auto *month = new QComboBox(m_form.gbTravBday);
    month->setObjectName(QStringLiteral("cbMonth"));
    month->setGeometry(8, 30, 100, 24);
    auto *day = new QLineEdit(m_form.gbTravBday);
    day->setObjectName(QStringLiteral("edDay"));
    day->setMaxLength(2);
    day->setGeometry(116, 30, 32, 24);
    auto *year = new QLineEdit(m_form.gbTravBday);
    year->setObjectName(QStringLiteral("edYear"));
    year->setMaxLength(4);
    year->setGeometry(156, 30, 52, 24);
    m_form.hlRelPos = caption(page, "hlRelPos", TfmProfQuickEntryDSP::tr("Relationship to Profile"));
    m_form.cbRelation = new TSmartCapCombo(page);
    m_form.cbRelation->setObjectName(QStringLiteral("cbRelation"));
    m_form.cbRelation->setEditable(true);
    m_form.cbRelation->setFixedWidth(150);
    // Like the edit helper above, but without a position, for the fields that layoutTraveler
    // flows. Here too a maxLength of 0 sets no limit.
    const auto plain = [&](const char *labelName, const QString &text, const char *name, int width, int maxLength) {
        QLabel *label = caption(page, labelName, text);
        auto *line = new TSmartCapEdit(page);
        line->setObjectName(QLatin1String(name));
        label->setBuddy(line);
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        line->setFixedWidth(width);
        return line;
    };
    m_form.edTravDept = plain("lbTravDept", TfmProfQuickEntryDSP::tr("Department"), "edTravDept", 130, 30);
    m_form.edTravSal = plain("lbTravSal", TfmProfQuickEntryDSP::tr("Salutation/Nickname"), "edTravSal", 150, 0);
    m_form.edTravAssID = plain("lbTravAssID", TfmProfQuickEntryDSP::tr("Associate ID"), "edTravAssID", 130, 50);
    m_form.gbTravPrimPassport = new QGroupBox(TfmProfQuickEntryDSP::tr("Primary Passport"), page);
    m_form.gbTravPrimPassport->setObjectName(QStringLiteral("gbTravPrimPassport"));
    m_form.gbTravPrimPassport->setFixedSize(660, 66);
    // Each tuple holds name, x and width; all the edits share y 32 and height 24. No member points
    // to them, so other code has to find them in the group by object name, and renaming one breaks
    // that look-up.
    for (const auto &[name, x, width] : {std::tuple {"edPassportNo1", 8, 140}, std::tuple {"dePassExpire1", 156, 100},
             std::tuple {"cbOriginCountry1", 264, 130}, std::tuple {"cbDocIssueCity1", 402, 130},
             std::tuple {"deDocIssueDate1", 540, 100}}) {
        auto *line = new QLineEdit(m_form.gbTravPrimPassport);
        line->setObjectName(QLatin1String(name));
        line->setGeometry(x, 32, width, 24);
    }
    m_form.edTravRedressNum
        = plain("lbTravRedressNum", TfmProfQuickEntryDSP::tr("Redress Number"), "edTravRedressNum", 150, 25);
    m_form.edKnownTravelerNum
        = plain("lbKnownTravelerNum", TfmProfQuickEntryDSP::tr("Known Traveler Number"), "edKnownTravelerNum", 150, 13);
    m_form.gbEmergency = new QGroupBox(TfmProfQuickEntryDSP::tr("Emergency Contact"), page);
    m_form.gbEmergency->setObjectName(QStringLiteral("gbEmergency"));
    m_form.gbEmergency->setFixedSize(660, 66);
    for (const auto &[name, x, width] : {std::tuple {"edEmergncName", 8, 140},
             std::tuple {"edEmContactRelationshipContact", 156, 120}, std::tuple {"edEmergncPhone", 284, 130},
             std::tuple {"edEmContactEmail", 422, 130}, std::tuple {"edEmergncMisc", 560, 92}}) {
        auto *line = new QLineEdit(m_form.gbEmergency);
        line->setObjectName(QLatin1String(name));
        line->setGeometry(x, 32, width, 24);
    }

    // The communication dialog is not part of this program yet: its button stays disabled.
    m_form.btnEmergencyComm = new QPushButton(QStringLiteral("..."), m_form.gbEmergency);
    m_form.btnEmergencyComm->setObjectName(QStringLiteral("btnEmergencyComm"));
    m_form.btnEmergencyComm->setGeometry(392, 32, 24, 24);
    m_form.btnEmergencyComm->setEnabled(false);
    // The phone edit was made 130 wide from x 284 and would end at 414, under the button that
    // starts at 392. With 104 it ends at 388 and leaves 4 pixels between them. The look-up depends
    // on the name given in the table above.
    m_form.gbEmergency->findChild<QLineEdit *>(QStringLiteral("edEmergncPhone"))->setFixedWidth(104);

    // Searches the whole page, so controls created after this point would not report changes. As
    // on the general page, the inner line edits of editable combos are included.
    for (QLineEdit *line : page->findChildren<QLineEdit *>())
        QObject::connect(line, &QLineEdit::textChanged, &m_form, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    for (QComboBox *box : page->findChildren<QComboBox *>())
        QObject::connect(box, &QComboBox::currentTextChanged, &m_form, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    // The traveler's name, area code and phone number also trigger travelerChanged. Qt calls slots
    // in the order they were connected, so QuickEntryControlChanged has already run for the same
    // keystroke. The country code is not among these fields.
    for (QLineEdit *key : {static_cast<QLineEdit *>(m_form.edTravFirstName), m_form.edTravMidName,
             static_cast<QLineEdit *>(m_form.edTravLastName), m_form.edTravAC, m_form.edTravPhone})
        QObject::connect(key, &QLineEdit::textChanged, &m_form, &TfmProfQuickEntryDSP::travelerChanged);
}

// Arranges both pages for the current type. Without a type nothing is touched. With one, the rules
// must be in place, since layoutGeneral dereferences the pointer from rules(), and both pages must
// have been built.
void QuickEntryPages::Layout()
{
    if (m_form.ProfType() == TProfType::ptNoType)
        return;
    layoutGeneral();
    layoutTraveler();
}

// First sets the stars of the fixed fields, then prepares and sizes each section, and finally
// stacks the sections. The order matters, because stacking reads the heights and hidden states the
// earlier steps leave behind.
void QuickEntryPages::layoutGeneral()
{
    const TProfType type = m_form.ProfType();
    const bool leisure = type == TProfType::ptIndividual;
    const auto cap = [this](const char *name) { return m_form.m_captions.value(QLatin1String(name)); };
    // The star on the profile name is held back for an individual profile even if the rule makes
    // the name mandatory.
    placeMarker(
        QStringLiteral("lbManProfName"), m_form.lbProfName, !leisure && isM(m_form.rule(int(ProfField::ProfName))));
    // Each row gives the star's name, the key of its caption in the form's map and the field whose
    // rule decides. The caption key must match a name passed to caption(), or the look-up returns
    // null.
    const std::tuple<const char *, const char *, ProfField> fixed[] = {
        {"lbManProfLastName", "lbProfLastName", ProfField::LastName},
        {"lbManProfFirstName", "lbProfFirstName", ProfField::FirstName},
        {"lbManProfMidName", "lbProfMidName", ProfField::MiddleName},
        {"lbManProfCourtesyTitle", "hlProfCourtesyTitle", ProfField::CourtTitle},
        {"lbManAddrLine1", "lbAddrLine1", ProfField::Addr1},
        {"lbManAddrLine2", "lbAddrLine2", ProfField::Addr2},
        {"lbManAptSuite", "lbAptSuite", ProfField::AptSuite},
        {"lbManZipCode", "hlZipCode", ProfField::ZipCode},
        {"lbManCity", "hlCity", ProfField::City},
        {"lbManState", "hlState", ProfField::State},
        {"lbManCountry", "lbCountry", ProfField::Country},
    };
    // Stars take the caption's present position, so the one for the country follows the shift made
    // by AdjustAddressLayout only if that ran earlier.
    for (const auto &[marker, title, field] : fixed)
        placeMarker(QLatin1String(marker), cap(title), isM(m_form.rule(int(field))));

    const TProfManditoryField *r = m_form.rules();
    // The page is never narrower than 680. With a viewport of 900 the page is 900 wide and the
    // panels 892; with one of 500 they stay at 680 and 672.
    const int width = qMax(680, m_form.m_generalScroll->viewport()->width());
    TfrProfQuickEntryComm *comm = m_form.Comm();
    comm->SetTopLeft(m_form.cbProfileType->x(), 8);
    // Hands the rules to the frame before its height is asked for, because the height and the
    // hidden state are read right afterwards.
    comm->PrepareFrame(m_form.rule(int(ProfField::PrimPhoneNo)), m_form.rule(int(ProfField::PrimPhoneDesc)),
        m_form.rule(int(ProfField::PrimFAXNo)), m_form.rule(int(ProfField::PrimFAXDesc)),
        m_form.rule(int(ProfField::PrimEmailAddr)), m_form.rule(int(ProfField::PrimWebAddr)));
    // The panel is 4 pixels lower than the frame inside it and so cuts off the frame's bottom
    // edge: a frame of 100 gives a panel of 96. The lower bound keeps the result from going
    // negative for a frame without height.
    m_form.pnlComm->setFixedSize(width - 8, qMax(0, comm->CalcProperFrameHeight() - 4));
    comm->setGeometry(0, 0, m_form.pnlComm->width(), comm->CalcProperFrameHeight());
    // Asks for the frame's own hidden flag. While its panel is still hidden, isVisible() would be
    // false and the panel would never appear.
    m_form.pnlComm->setVisible(!comm->isHidden());

    TfrProfQuickEntryMisc *misc = m_form.Misc();
    misc->setFixedWidth(width - 8);
    // The width is fixed before the frame is prepared, and the panel then takes the height the
    // frame has afterwards.
    misc->PrepareFrame(type, *r);
    m_form.pnlMisc->setFixedSize(width - 8, misc->height());
    m_form.pnlMisc->setVisible(!misc->isHidden());

    // Special dates.
    const QString sd1 = m_form.rule(int(ProfField::SpecialDate1));
    const QString sd2 = m_form.rule(int(ProfField::SpecialDate2));
    const bool dates = isSet(sd1) || isSet(sd2);
    for (int row = 1; row <= 2; ++row) {
        const QString n = QString::number(row);
        const bool shown = row == 1 ? isSet(sd1) : isSet(sd2);
        // Picks the controls of a row by the last character of their names. Names starting with
        // lbMan are stars and are skipped, since placeMarker decides about them from the rule.
        for (QWidget *w : m_form.gbSpecialDates->findChildren<QWidget *>())
            if (w->objectName().endsWith(n) && !w->objectName().startsWith(QLatin1String("lbMan")))
                w->setVisible(shown);
        // Runs after the row's captions were shown or hidden, because a star stays hidden along
        // with its caption.
        placeMarker(QStringLiteral("lbManSpecDate") + n, cap(qPrintable(QStringLiteral("lbSpecDate") + n)),
            isM(row == 1 ? sd1 : sd2));
    }
    QComboBox *month1 = m_form.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth1"));
    QComboBox *month2 = m_form.gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth2"));
    // The height follows the lowest row in use. The month combos stand at y 28 and 72, so with
    // combos 24 high the group is 72 for the first row alone and 116 when the second is used. A
    // second date without a first keeps its place in the second row. With no date the height is 0.
    m_form.gbSpecialDates->setFixedSize(664, dates ? bottom(isSet(sd2) ? month2 : month1) + 20 : 0);
    m_form.gbSpecialDates->setVisible(dates);

    TfrProfQuickEntryMark *mark = m_form.Mark();
    // The marketing categories are optional; without them the frame is not prepared again and its
    // current hidden state decides below.
    if (m_form.m_sources.marketingCategories)
        mark->PrepareFrame(r->Marketing(), *m_form.m_sources.marketingCategories, *m_form.m_marketingList);
    // A hidden panel gets height 0, because the stacking below adds the height of hidden sections
    // too and would otherwise leave a blank strip.
    m_form.pnlMarketing->setFixedSize(width - 8, mark->isHidden() ? 0 : mark->CalcProperFrameHeight() - 4);
    mark->setGeometry(0, 0, m_form.pnlMarketing->width(), mark->CalcProperFrameHeight());
    m_form.pnlMarketing->setVisible(!mark->isHidden());

    TfrProfQuickEntryMoreFields *more = m_form.MoreFields();
    if (m_form.m_sources.moreFieldCats && m_form.m_sources.moreFieldItems)
        more->PrepareFrame(r->MoreFields(), *m_form.m_sources.moreFieldCats, *m_form.m_sources.moreFieldItems);
    m_form.pnlMoreFields->setFixedSize(width - 8, more->isHidden() ? 0 : more->CalcProperFrameHeight() - 4);
    more->setGeometry(0, 0, m_form.pnlMoreFields->width(), more->CalcProperFrameHeight());
    m_form.pnlMoreFields->setVisible(!more->isHidden());

    const QString remarksRule = m_form.rule(int(ProfField::Remarks));
    // Remarks need all three: a rule that is set, permission for the tab and a tab that is valid
    // for this profile. Otherwise the group collapses to height 0.
    const bool remarks = isSet(remarksRule) && m_form.TabAllowed(ProfileTabType::ptRemarks)
        && m_form.IsTabValid(ProfileTabType::ptRemarks);
    m_form.gbProfRemarks->setFixedSize(qMax(590, width - 16), remarks ? 311 : 0);
    m_form.gbProfRemarks->setVisible(remarks);

    // The page is one column; a hidden element keeps its place with its height.
    int y = 0;
    m_form.m_namePanel->move(0, y);
    m_form.gbAddress->move(8, bottom(m_form.m_namePanel) + 2);
    QWidget *previous = m_form.gbAddress;
    for (QWidget *element : {m_form.pnlComm, m_form.pnlMisc, static_cast<QWidget *>(m_form.gbSpecialDates),
             m_form.pnlMarketing, m_form.pnlMoreFields, static_cast<QWidget *>(m_form.gbProfRemarks)}) {
        // The gap of 2 appears only between two visible neighbours. The address group ends at 201,
        // from y 91 plus 110, so a visible section after it starts at 203. A hidden section of
        // height 0 sits at the end of its predecessor, and the one after it starts at the same y.
        const int gap = !previous->isHidden() && !element->isHidden() ? 2 : 0;
        // The group boxes are indented by 8 like the address group, while the plain panels start
        // at the page's left edge.
        element->move(element == m_form.gbSpecialDates || element == m_form.gbProfRemarks ? 8 : 0,
            previous->y() + previous->height() + gap);
        previous = element;
    }
    // The group box itself serves as the caption here, so the star stands to the left of its top
    // corner.
    placeMarker(QStringLiteral("lbManProfRemarks"), m_form.gbProfRemarks, isM(remarksRule));
    if (QLabel *m = m_form.m_markers.value(QStringLiteral("lbManProfRemarks")))
        m->setVisible(remarks && isM(remarksRule));
    // Hidden sections were positioned as well, so the last one marks the end of the column even
    // when remarks are not shown.
    m_form.m_general->resize(width, bottom(previous) + 8);

    const bool pcc
        = (m_form.m_curProfType == TProfType::ptIndividual || m_form.m_curProfType == TProfType::ptCommercial)
        && !m_form.m_sources.teskarPccs.isEmpty();
    m_form.lbTeskarPCC->setVisible(pcc);
    m_form.cbTeskarPCC->setVisible(pcc);
}

// Arranges the traveler page from the phone row down. The marketing boxes and the e-mail row are
// chained, each placed from the bottom of the one before, so their order must be kept. The
// remaining fields flow from left to right and wrap, with the passport and emergency groups set
// below them when their rules ask for it.
void QuickEntryPages::layoutTraveler()
{
    const TProfType type = m_form.ProfType();
    const auto cap = [this](const char *name) { return m_form.m_captions.value(QLatin1String(name)); };
    const std::tuple<const char *, const char *, ProfField> names[] = {
        {"lbManTravFirstName", "lbTravFirstName", ProfField::PassFirstName},
        {"lbManTravMiddleName", "lbTravMiddleName", ProfField::PassMiddleName},
        {"lbManTravLastName", "lbTravLastName", ProfField::PassLastName},
        {"lbManTravCourtesyTitle", "hlTravCourtesyTitle", ProfField::PassCTitle},
    };
    for (const auto &[marker, title, field] : names)
        placeMarker(QLatin1String(marker), cap(title), isM(m_form.rule(int(field))));
    TKSGlobalSettings *settings = m_form.Context().globalSettings;
    m_form.cbMKPhone->move(19, bottom(m_form.edTravCC) + 3);
    m_form.cbMKPhone->show();
    // Only a setting of exactly 1 ticks the box; any other value, or no settings at all, clears
    // it.
    m_form.cbMKPhone->setChecked(settings && settings->DefPhoneMarkPerm() == 1);
    QLabel *emailCaption = cap("lbTravEmailEntry");
    emailCaption->move(19, bottom(m_form.cbMKPhone) + 5);
    cap("lbTravEmailDesc")->move(278, emailCaption->y());
    placeMarker(QStringLiteral("lbManTravEmailEntry"), emailCaption, isM(m_form.rule(int(ProfField::PrimEmailAddr))));
    m_form.edTravEmail->move(19, bottom(emailCaption) + 3);
    m_form.cbEmailDesc->move(278, m_form.edTravEmail->y());
    m_form.cbMKEmail->move(19, bottom(m_form.edTravEmail) + 3);
    m_form.cbMKEmail->show();
    m_form.cbMKEmail->setChecked(settings && settings->DefEmailMarkPerm() == 1);
    const bool pcc
        = (m_form.m_curProfType == TProfType::ptIndividual || m_form.m_curProfType == TProfType::ptCommercial)
        && !m_form.m_sources.teskarPccs.isEmpty();
    m_form.lbTravTeskarPCC->setVisible(pcc);
    m_form.cbTravTeskarPCC->setVisible(pcc);

    const bool client = type == TProfType::ptIndividual || type == TProfType::ptCommercial;
    // The associate ID needs a client type, loaded settings with the display option on and a rule
    // that is set; the null check on settings has to come before the option is read.
    const bool associate
        = client && settings && settings->DisplayAssociateId() && isSet(m_form.rule(int(ProfField::TravelerID)));
    // One set rule among the four is enough to show the whole passport group, with all of its
    // edits.
    const bool passport = isSet(m_form.rule(int(ProfField::PassPrimPassNo)))
        || isSet(m_form.rule(int(ProfField::PassPrimPassExpD))) || isSet(m_form.rule(int(ProfField::PassPrimIssueD)))
        || isSet(m_form.rule(int(ProfField::PassPrimIssueCity)));
    bool emergency = false;
    for (ProfField f : {ProfField::PassEmergncName, ProfField::PassEmergncContactRelation, ProfField::PassEmergncPhone,
             ProfField::PassEmergncContactEmail, ProfField::PassEmergncMisc})
        emergency = emergency || isSet(m_form.rule(int(f)));

    // One entry of the flow. The title may be null for a control that carries its own heading, and
    // the marker may be null when no star is wanted. An entry with a marker must have a title,
    // because placeMarker reads the title's position without a check.
    struct Item {
        QLabel *title;
        QWidget *control;
        bool shown;
        const char *marker;
        bool mandatory;
    };
    // The order here is the order on screen. The department depends on the profile type rather
    // than on a rule, and the birthdate group is the entry without a title.
    const std::vector<Item> flowing = {
        {cap("lbGender"), m_form.cbGender, true, "lbManTravGender", isM(m_form.rule(int(ProfField::PassGender)))},
        {cap("lbCitizenship"), m_form.cbCitizenship, true, "lbManTravCitizen",
            isM(m_form.rule(int(ProfField::PassCitizenship)))},
        {nullptr, m_form.gbTravBday, true, nullptr, false},
        {m_form.hlRelPos, m_form.cbRelation, isSet(m_form.rule(int(ProfField::PassRelationship))), "lbManTravRelation",
            isM(m_form.rule(int(ProfField::PassRelationship)))},
        {cap("lbTravDept"), m_form.edTravDept, type != TProfType::ptIndividual && type != TProfType::ptAgent, nullptr,
            false},
        {cap("lbTravSal"), m_form.edTravSal, isSet(m_form.rule(int(ProfField::PassSalutation))), "lbManTravSal",
            isM(m_form.rule(int(ProfField::PassSalutation)))},
        {cap("lbTravAssID"), m_form.edTravAssID, associate, "lbManTravAssID",
            isM(m_form.rule(int(ProfField::TravelerID)))},
    };
    const int top = bottom(m_form.cbMKEmail) + 5;
    // The cursor of the flow: x and y are where the next item goes, rowBottom the lowest edge
    // reached so far. The lambda changes all three by reference, so both item lists and the groups
    // between them continue from the same state.
    int x = 19;
    int y = top;
    int rowBottom = y;
    const auto flow = [&](const Item &item, int rowWidth) {
        // Visibility is set before the star is placed, because placeMarker reads the hidden state
        // of the title.
        showAll({item.title, item.control}, item.shown);
        // Clears the star left by an earlier layout. A hidden item returns just below and keeps
        // none; a shown one gets its star back at the new position.
        if (item.marker)
            placeMarker(QLatin1String(item.marker), item.title, false);
        if (!item.shown)
            return;
        const int width = item.control->width() + 20;
        // Wraps when the control and its gap of 20 no longer fit. With a limit of 680, gender,
        // citizenship and birthdate move x from 19 to 149, 319 and 559; a relationship combo
        // taking 170 would reach 729 and starts a new row. The test for x above 19 keeps an
        // overwide item at the start of a row from leaving an empty one.
        if (x + width > rowWidth && x > 19) {
            x = 19;
            y = rowBottom + 8;
        }
        if (item.title) {
            item.title->move(x, y);
            item.control->move(x, bottom(item.title) + 4);
            placeMarker(QLatin1String(item.marker ? item.marker : ""), item.title, item.mandatory);
        } else {
            item.control->move(x, y);
        }
        // Keeps the lowest edge of the row, so that the next one clears its tallest item and not
        // just its last.
        rowBottom = qMax(rowBottom, bottom(item.control));
        x += width;
    };
    for (const Item &item : flowing)
        flow(item, 680);
    // The passport group takes a row of its own, 8 pixels below everything placed so far.
    if (passport) {
        x = 19;
        y = rowBottom + 8;
    }
    m_form.gbTravPrimPassport->setVisible(passport);
    if (passport) {
        m_form.gbTravPrimPassport->move(8, y);
        rowBottom = bottom(m_form.gbTravPrimPassport);
        // Moves the cursor past the group, to 19 + 660 + 20 = 699. That is beyond the limit of 500
        // used for the numbers, so the first one shown wraps to a new row below the group instead
        // of landing beside it.
        x = 19 + m_form.gbTravPrimPassport->width() + 20;
    }
    const std::vector<Item> numbers = {
        {cap("lbTravRedressNum"), m_form.edTravRedressNum, isSet(m_form.rule(int(ProfField::PassRedressNo))),
            "lbManTravRedressNum", isM(m_form.rule(int(ProfField::PassRedressNo)))},
        {cap("lbKnownTravelerNum"), m_form.edKnownTravelerNum, isSet(m_form.rule(int(ProfField::PassTravellerNo))),
            "lbManKnownTravelerNum", isM(m_form.rule(int(ProfField::PassTravellerNo)))},
    };
    // Without the passport group the numbers continue in the current row if they fit within 500.
    // From the left margin both do, as x goes from 19 to 189 and 359.
    for (const Item &item : numbers)
        flow(item, 500);
    m_form.gbEmergency->setVisible(emergency);
    if (emergency)
        m_form.gbEmergency->move(8, rowBottom + 8);
    // The page ends 8 pixels below the emergency group or, when that is hidden, below the last row
    // of the flow; the hidden group keeps an old position and must not be measured.
    m_form.m_traveler->resize(qMax(680, m_form.m_travelerScroll->viewport()->width()),
        (emergency ? bottom(m_form.gbEmergency) : rowBottom) + 8);
}
