/*
 * Shows the contact part of a quick profile entry: phone, fax, e-mail and web site, each with a
 * description and, except for the web site, a marketing consent box. PrepareFrame turns the rule
 * strings into visible parts and required markers, then RealignComps stacks those parts by hand
 * and sets the frame's height. The two summary methods list fields still blank and pair them with
 * the widget to go to, and therefore need PrepareFrame to have run. ClearFrame puts back the
 * default codes and descriptions, which on their own do not count as an entered phone.
 */
#include "features/profiles/ui/tfrprofquickentrycomm.h"

#include "util/phonenumberfuncs.h"

#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "util/lookupstring.h"
#include "ui/labelfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Positions in m_rules. They follow the parameter order of PrepareFrame, which copies its
// arguments there by index, so both must change together.
enum Rule { PhoneNo, PhoneDesc, FaxNo, FaxDesc, EmailAddr, WebAddr };

QLineEdit *upperEdit(QWidget *parent, const char *name, int maxLength, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setFixedWidth(width);
    // textEdited fires for typing only, so the setText call inside doesn't trigger the handler
    // again, and text set by code keeps its case. setText moves the cursor to the end, hence the
    // saved position; without it, typing in the middle of a number would jump.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
    return edit;
}

QLabel *commLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    FitLabelToText(label);
    return label;
}

THyperLabel *descLabel(QWidget *parent, const char *name)
{
    auto *label = new THyperLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(LookupString(QStringLiteral("DESCRIPTION"), QStringLiteral("Description")));
    label->SetBufferID(7);
    FitLabelToText(label);
    return label;
}

QComboBox *descCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setFixedWidth(150);
    return combo;
}

QCheckBox *marketingCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(QLatin1String(name));
    // Children are placed with move() and not by a layout, so the box has to take its own size
    // here; its height is used when the rows are stacked.
    check->adjustSize();
    return check;
}

int bottomOf(const QWidget *w)
{
    return w->y() + w->height();
}

} // namespace

// Decides whether the three parts amount to a phone and formats them if so. With defaults 1 and
// 212, the input " 1 ", "212" and an empty number gives an empty string, while country code 44
// alone already counts as entered. The emptiness checks of this frame rest on that result.
QString QuickEntryPhoneText(const QString &countryCode, const QString &areaCode, const QString &number,
                            const QString &defaultCountryCode, const QString &defaultAreaCode)
{
    const QString cc = countryCode.trimmed();
    const QString ac = areaCode.trimmed();
    const QString no = number.trimmed();
    // Nothing but the default codes (or no codes) is no phone at all.
    const bool entered = (!cc.isEmpty() && cc != defaultCountryCode.trimmed())
        || (!ac.isEmpty() && ac != defaultAreaCode.trimmed()) || !no.isEmpty();
    if (!entered)
        return {};
    return PhoneNumberFuncs::FormatInternationalPhone(defaultCountryCode, defaultAreaCode, cc, ac, no);
}

// Creates the widgets without placing them and leaves the frame hidden; PrepareFrame decides what
// is shown and where. The required markers don't exist yet at this point.
TfrProfQuickEntryComm::TfrProfQuickEntryComm(QWidget *parent)
    : TfrBaseProfQuickEntry(parent)
{
    setObjectName(QStringLiteral("frProfQuickEntryComm"));
    const auto phoneRow = [this](const char *titleName, const QString &title, const char *cc, const char *ac,
                                 const char *number, const char *descTitle, const char *desc, QCheckBox *marketing) {
        // Value initialisation leaves the two marker pointers null, which placePhoneRow tests for,
        // until PrepareFrame fills them in.
        PhoneRow row{};
        row.title = commLabel(this, titleName, title);
        row.plus = commLabel(this, "", QStringLiteral("+"));
        row.open = commLabel(this, "", QStringLiteral("("));
        row.close = commLabel(this, "", QStringLiteral(")"));
        row.descTitle = descLabel(this, descTitle);
        row.cc = upperEdit(this, cc, 5, 45);
        row.ac = upperEdit(this, ac, 4, 38);
        row.number = upperEdit(this, number, 0, 145);
        row.desc = descCombo(this, desc);
        row.marketing = marketing;
        return row;
    };
    // The consent boxes are made before the rows because phoneRow stores the pointer it is given.
    cbMKPhone = marketingCheck(this, "cbMKPhone", tr("Agrees to receive marketing calls at this number"));
    cbMKFax = marketingCheck(this, "cbMKFax", tr("Agrees to receive marketing material at this Fax number"));
    cbMKEmail = marketingCheck(this, "cbMKEmail", tr("Agrees to receive marketing material at this e-mail address"));
    m_phone = phoneRow("lbProfPhoneEntry", tr("Primary Phone"), "edCCPhone", "edACPhone", "edNumberPhone",
                       "lbProfPhoneDesc", "cbDescPhone", cbMKPhone);
    m_fax = phoneRow("lbProfFAXEntry", tr("Primary FAX"), "edCCFax", "edACFax", "edNumberFax", "lbProfFAXDesc",
                     "cbDescFax", cbMKFax);
    // These members name the same widgets as the row structs: the structs serve the shared placing
    // code, the members the code that deals with one field.
    lbProfPhoneEntry = m_phone.title;
    edCCPhone = m_phone.cc;
    edACPhone = m_phone.ac;
    edNumberPhone = m_phone.number;
    lbProfPhoneDesc = m_phone.descTitle;
    cbDescPhone = m_phone.desc;
    lbProfFAXEntry = m_fax.title;
    edCCFax = m_fax.cc;
    edACFax = m_fax.ac;
    edNumberFax = m_fax.number;
    lbProfFAXDesc = m_fax.descTitle;
    cbDescFax = m_fax.desc;

    lbProfEmailEntry = commLabel(this, "lbProfEmailEntry", tr("Primary E-mail"));
    edEmail = new TSmartCapEdit(this);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    edEmail->setMaxLength(80);
    edEmail->setFixedWidth(250);
    lbProfEmailDesc = descLabel(this, "lbProfEmailDesc");
    cbDescEmail = descCombo(this, "cbDescEmail");
    lbProfWebSiteEntry = commLabel(this, "lbProfWebSiteEntry", tr("Primary Website"));
    edWeb = new TSmartCapEdit(this);
    edWeb->setObjectName(QStringLiteral("edWeb"));
    edWeb->setMaxLength(80);
    edWeb->setFixedWidth(250);
    lbProfWebSiteDesc = descLabel(this, "lbProfWebSiteDesc");
    cbDescWeb = descCombo(this, "cbDescWeb");

    // Also fires when code sets the text, so whoever fills the edit without wanting a format
    // question has to reset the flag afterwards, as ClearFrame does.
    connect(edEmail, &QLineEdit::textChanged, this, [this] { m_emailChanged = true; });
    connect(edEmail, &QLineEdit::editingFinished, this, &TfrProfQuickEntryComm::EmailExit);
    hide();
}

// Switches the widgets of one phone or fax row together. The required markers are left out because
// their visibility follows the rules and not the row.
void TfrProfQuickEntryComm::showPhoneRow(const PhoneRow &row, bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(row.title), static_cast<QWidget *>(row.plus),
                       static_cast<QWidget *>(row.open), static_cast<QWidget *>(row.close),
                       static_cast<QWidget *>(row.descTitle), static_cast<QWidget *>(row.cc),
                       static_cast<QWidget *>(row.ac), static_cast<QWidget *>(row.number),
                       static_cast<QWidget *>(row.desc)})
        w->setVisible(visible);
    row.marketing->setVisible(visible);
    row.marketing->setEnabled(visible);
}

// Applies the rule for each field: "M" makes it required, "O" optional, and an empty rule hides
// the e-mail or web site part. The fax row appears when either of its two rules is set, and the
// phone row whatever its rules say. The frame is hidden while the parts change and shown again at
// the end if TabTestPasses agrees.
void TfrProfQuickEntryComm::PrepareFrame(const QString &manPrimPhoneNo, const QString &manPrimPhoneDesc,
                                         const QString &manPrimFAXNo, const QString &manPrimFAXDesc,
                                         const QString &manPrimEmailAddr, const QString &manPrimWebAddr)
{
    hide();
    m_hasManditory = false;
    const QString rules[6] = {manPrimPhoneNo, manPrimPhoneDesc, manPrimFAXNo, manPrimFAXDesc, manPrimEmailAddr, manPrimWebAddr};
    for (int i = 0; i < 6; ++i)
        m_rules[i] = rules[i];

    m_phoneVisible = true;
    m_faxVisible = !manPrimFAXNo.isEmpty() || !manPrimFAXDesc.isEmpty();
    m_emailVisible = !manPrimEmailAddr.isEmpty();
    m_webVisible = !manPrimWebAddr.isEmpty();
    showPhoneRow(m_phone, m_phoneVisible);
    showPhoneRow(m_fax, m_faxVisible);
    for (QWidget *w : {static_cast<QWidget *>(lbProfEmailEntry), static_cast<QWidget *>(edEmail),
                       static_cast<QWidget *>(lbProfEmailDesc), static_cast<QWidget *>(cbDescEmail)})
        w->setVisible(m_emailVisible);
    cbMKEmail->setVisible(m_emailVisible);
    cbMKEmail->setEnabled(m_emailVisible);
    for (QWidget *w : {static_cast<QWidget *>(lbProfWebSiteEntry), static_cast<QWidget *>(edWeb),
                       static_cast<QWidget *>(lbProfWebSiteDesc), static_cast<QWidget *>(cbDescWeb)})
        w->setVisible(m_webVisible);

    // Markers are created on the first call and reused later, so calling PrepareFrame again
    // doesn't pile up labels. m_hasManditory ends up true if at least one rule is "M".
    const auto marker = [this](QLabel *&label, const QString &rule) {
        if (!label)
            label = newMarker(this);
        else
            Host().PrepareRequiredFieldMarker(label);
        label->setVisible(rule == QLatin1String("M"));
        if (rule == QLatin1String("M"))
            m_hasManditory = true;
    };
    marker(lbManPhoneEntry, manPrimPhoneNo);
    marker(lbManPhoneDesc, manPrimPhoneDesc);
    marker(lbManFAXEntry, manPrimFAXNo);
    marker(lbManFAXDesc, manPrimFAXDesc);
    marker(lbManEmailEntry, manPrimEmailAddr);
    marker(lbManWebEntry, manPrimWebAddr);
    // The rows need their markers before RealignComps below, or the markers would not be moved
    // with them.
    m_phone.manEntry = lbManPhoneEntry;
    m_phone.manDesc = lbManPhoneDesc;
    m_fax.manEntry = lbManFAXEntry;
    m_fax.manDesc = lbManFAXDesc;

    RealignComps();
    const bool anyPart = m_phoneVisible || m_faxVisible || m_emailVisible || m_webVisible;
    setVisible(anyPart && TabTestPasses());
}

// Only stores the position; the widgets move at the next RealignComps, for instance from
// PrepareFrame. SetLeftX and SetTopY realign at once.
void TfrProfQuickEntryComm::SetTopLeft(int x, int y)
{
    m_leftX = x;
    m_topY = y;
}

void TfrProfQuickEntryComm::SetLeftX(int x)
{
    m_leftX = x;
    RealignComps();
}

void TfrProfQuickEntryComm::SetTopY(int y)
{
    m_topY = y;
    RealignComps();
}

// Places one row and returns the y for whatever comes below it. The offsets follow the fixed
// widths from the constructor: at x = 20 the country code covers 20 to 65, "(" starts at 67, the
// area code covers 75 to 113, ")" starts at 115, the number covers 123 to 268 and the description
// starts at 277. A changed width needs new offsets. Markers end where their title begins.
int TfrProfQuickEntryComm::placePhoneRow(const PhoneRow &row, int x, int y)
{
    row.title->move(x, y);
    row.plus->move(x - 9, y + 19);
    row.open->move(x + 47, y + 19);
    row.close->move(x + 95, y + 19);
    row.descTitle->move(x + 259, y);
    row.cc->move(x, y + 17);
    row.ac->move(x + 55, y + 17);
    row.number->move(x + 103, y + 17);
    row.desc->move(x + 257, y + 17);
    if (row.manEntry)
        row.manEntry->move(x - row.manEntry->width(), y);
    if (row.manDesc)
        row.manDesc->move(row.descTitle->x() - row.manDesc->width(), y);
    return bottomOf(row.desc) + 8;
}

// A hidden box takes no room and hands y back unchanged. Otherwise, with y = 100 and a height of
// 20, the box sits at 97 and the next part starts at 97 + 20 + 8 = 125. isHidden() is needed
// because PrepareFrame calls this while the frame itself is hidden, when isVisible() would be
// false for each child.
int TfrProfQuickEntryComm::placeCheck(QCheckBox *check, int x, int y)
{
    if (check->isHidden())
        return y;
    check->move(x, y - 3);
    return bottomOf(check) + 8;
}

// Uses the title, edit and description offsets of placePhoneRow, so the columns line up across the
// parts.
int TfrProfQuickEntryComm::placeTextRow(QLabel *title, THyperLabel *descTitle, QWidget *edit, QComboBox *desc,
                                        QLabel *man, int x, int y)
{
    title->move(x, y);
    descTitle->move(x + 259, y);
    edit->move(x, y + 17);
    desc->move(x + 257, y + 17);
    if (man)
        man->move(x - man->width(), y);
    return bottomOf(desc) + 8;
}

// Stacks the visible parts downwards, each starting at the y the one before returned, so a part
// that isn't shown leaves no gap. The height is set last because CalcProperFrameHeight reads the
// positions just assigned.
void TfrProfQuickEntryComm::RealignComps()
{
    const int x = m_leftX;
    int y = m_topY;
    if (m_phoneVisible) {
        y = placePhoneRow(m_phone, x, y);
        y = placeCheck(cbMKPhone, x, y);
    }
    if (m_faxVisible) {
        y = placePhoneRow(m_fax, x, y);
        y = placeCheck(cbMKFax, x, y);
    }
    if (m_emailVisible) {
        y = placeTextRow(lbProfEmailEntry, lbProfEmailDesc, edEmail, cbDescEmail, lbManEmailEntry, x, y);
        y = placeCheck(cbMKEmail, x, y);
    }
    if (m_webVisible)
        placeTextRow(lbProfWebSiteEntry, lbProfWebSiteDesc, edWeb, cbDescWeb, lbManWebEntry, x, y);
    setFixedHeight(qMax(0, CalcProperFrameHeight()));
}

// Takes the height from the lowest visible part, testing from the bottom up: web site, e-mail,
// fax, phone. With an edit ending at 100 and a consent box 20 high, the result is 100 + 20 + 16 =
// 136, and without the box 108. The web site has no consent box. A new part has to be tested in
// its stacking order.
int TfrProfQuickEntryComm::CalcProperFrameHeight() const
{
    const auto withCheck = [](const QWidget *edit, const QCheckBox *check) {
        return !check->isHidden() ? bottomOf(edit) + check->height() + 16 : bottomOf(edit) + 8;
    };
    if (m_webVisible && bottomOf(edWeb) > 0)
        return bottomOf(edWeb) + 8;
    if (m_emailVisible && bottomOf(edEmail) > 0)
        return withCheck(edEmail, cbMKEmail);
    if (m_faxVisible && bottomOf(edNumberFax) > 0)
        return withCheck(edNumberFax, cbMKFax);
    if (m_phoneVisible && bottomOf(edNumberPhone) > 0)
        return withCheck(edNumberPhone, cbMKPhone);
    return 0;
}

// Default codes alone count as empty, so a freshly cleared frame still reports a required phone as
// missing.
bool TfrProfQuickEntryComm::IsPhoneEntryEmpty() const
{
    return QuickEntryPhoneText(edCCPhone->text(), edACPhone->text(), edNumberPhone->text(), m_defaults.countryCode,
                               m_defaults.areaCode)
        .isEmpty();
}

bool TfrProfQuickEntryComm::IsFaxEntryEmpty() const
{
    return QuickEntryPhoneText(edCCFax->text(), edACFax->text(), edNumberFax->text(), m_defaults.countryCode,
                               m_defaults.areaCode)
        .isEmpty();
}

bool TfrProfQuickEntryComm::IsPhoneDescEmpty() const
{
    return cbDescPhone->currentText().isEmpty();
}

bool TfrProfQuickEntryComm::IsEmailEntryEmpty() const
{
    return edEmail->text().isEmpty();
}

// Adds the required fields that are blank, each with the widget to go to. For phone, fax and web
// site a marker that isn't hidden stands for the rule "M"; the e-mail is decided by the host. The
// markers are used without a null check, so PrepareFrame must have been called before.
void TfrProfQuickEntryComm::UpdateRequiredSummary(SummaryEntries &required)
{
    const ProfQuickEntryHost &host = Host();
    const QString description = LookupString(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"));
    if (!lbManPhoneEntry->isHidden() && IsPhoneEntryEmpty())
        required.push_back({host.GetProfileNodeText(lbProfPhoneEntry->text()), edCCPhone});
    if (!lbManPhoneDesc->isHidden() && IsPhoneDescEmpty())
        required.push_back({host.GetProfileNodeText(lbProfPhoneEntry->text() + QLatin1Char(' ') + description), cbDescPhone});
    if (!lbManFAXEntry->isHidden() && IsFaxEntryEmpty())
        required.push_back({host.GetProfileNodeText(lbProfFAXEntry->text()), edCCFax});
    if (!lbManFAXDesc->isHidden() && cbDescFax->currentText().isEmpty())
        required.push_back({host.GetProfileNodeText(lbProfFAXEntry->text() + QLatin1Char(' ') + description), cbDescFax});
    if (host.RequiredOptionalPrimaryEmailEntryIsBlank(QStringLiteral("M")))
        required.push_back({lbProfEmailEntry->text(), edEmail});
    if (!lbManWebEntry->isHidden() && edWeb->text().isEmpty())
        required.push_back({host.GetProfileNodeText(lbProfWebSiteEntry->text()), edWeb});
}

// The counterpart for rule "O". Optional fields have no visible marker to go by, so fax and web
// site are checked against the rules stored by PrepareFrame, while phone and e-mail are asked of
// the host.
void TfrProfQuickEntryComm::UpdateOptionalSummary(SummaryEntries &optional)
{
    const ProfQuickEntryHost &host = Host();
    const QString description = LookupString(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"));
    const QString o = QStringLiteral("O");
    if (host.RequiredOptionalPrimaryPhoneEntryIsBlank(o))
        optional.push_back({host.GetProfileNodeText(lbProfPhoneEntry->text()), edCCPhone});
    if (host.RequiredOptionalPrimaryPhoneDescIsBlank(o))
        optional.push_back({host.GetProfileNodeText(lbProfPhoneEntry->text() + QLatin1Char(' ') + description), cbDescPhone});
    if (m_rules[FaxNo] == o && IsFaxEntryEmpty())
        optional.push_back({host.GetProfileNodeText(lbProfFAXEntry->text()), edCCFax});
    if (m_rules[FaxDesc] == o && cbDescFax->currentText().isEmpty())
        optional.push_back({host.GetProfileNodeText(lbProfFAXEntry->text() + QLatin1Char(' ') + description), cbDescFax});
    if (host.RequiredOptionalPrimaryEmailEntryIsBlank(o))
        optional.push_back({lbProfEmailEntry->text(), edEmail});
    if (m_rules[WebAddr] == o && edWeb->text().isEmpty())
        optional.push_back({host.GetProfileNodeText(lbProfWebSiteEntry->text()), edWeb});
}

// Goes to the first empty code, or to the number when both codes are filled. With default codes in
// place the user thus lands directly in the number.
void TfrProfQuickEntryComm::SetFocusPhone()
{
    if (edCCPhone->text().isEmpty())
        edCCPhone->setFocus();
    else if (edACPhone->text().isEmpty())
        edACPhone->setFocus();
    else
        edNumberPhone->setFocus();
}

void TfrProfQuickEntryComm::SetFocusFAX()
{
    if (edCCFax->text().isEmpty())
        edCCFax->setFocus();
    else if (edACFax->text().isEmpty())
        edACFax->setFocus();
    else
        edNumberFax->setFocus();
}

// Takes the focus only when there is something to fill in; with a description present, the focus
// stays where it is. The fax description, e-mail and web site methods work the same way.
void TfrProfQuickEntryComm::SetFocusPhoneDesc()
{
    if (cbDescPhone->currentText().isEmpty())
        cbDescPhone->setFocus();
}

void TfrProfQuickEntryComm::SetFocusFAXDesc()
{
    if (cbDescFax->currentText().isEmpty())
        cbDescFax->setFocus();
}

void TfrProfQuickEntryComm::SetFocusEmail()
{
    if (edEmail->text().isEmpty())
        edEmail->setFocus();
}

void TfrProfQuickEntryComm::SetFocusWebsite()
{
    if (edWeb->text().isEmpty())
        edWeb->setFocus();
}

// Asks about a badly formed address when the user leaves the edit. Accepting it clears the changed
// flag, so the same text isn't questioned again until it is edited. Refusing returns the focus and
// keeps the flag, so the next exit asks again. Hidden, unchanged, empty and valid addresses pass
// without a question.
void TfrProfQuickEntryComm::EmailExit()
{
    if (edEmail->isHidden() || !m_emailChanged || edEmail->text().isEmpty() || IsValidEmailList(edEmail->text()))
        return;
    const QString question =
        LookupString(QStringLiteral("INVALIDEMAILACCEPTMSG"),
                     QStringLiteral("The following E-mail is in an invalid format:\r\n\r\n%1\r\n\r\nAccept E-mail?"))
            .arg(edEmail->text());
    if (MessagePresenter::instance().askYesNo(this, question))
        m_emailChanged = false;
    else
        edEmail->setFocus();
}

void TfrProfQuickEntryComm::loadDescriptions(QComboBox *combo)
{
    // Reloading the list can disturb the text, so it is read before and written back after. In an
    // editable combo the text need not be one of the items.
    const QString text = combo->currentText();
    ComboBoxFuncs::LoadComboItems(combo, m_defaults.descriptions, m_defaults.descriptionMaxLength, m_defaults.descriptionFreeText);
    combo->setCurrentText(text);
}

void TfrProfQuickEntryComm::ClearFrame()
{
    TfrBaseProfQuickEntry::ClearFrame();
    // The codes go back to their defaults and not to blank, which QuickEntryPhoneText treats as no
    // phone entered.
    for (QLineEdit *cc : {edCCPhone, edCCFax})
        cc->setText(m_defaults.countryCode);
    for (QLineEdit *ac : {edACPhone, edACFax})
        ac->setText(m_defaults.areaCode);
    edNumberPhone->clear();
    edNumberFax->clear();
    edEmail->clear();
    edWeb->clear();
    const std::pair<QComboBox *, QString> descriptions[] = {
        {cbDescPhone, m_defaults.phoneDesc}, {cbDescFax, m_defaults.faxDesc},
        {cbDescEmail, m_defaults.emailDesc}, {cbDescWeb, m_defaults.webDesc}};
    for (const auto &[combo, text] : descriptions) {
        // The default text is set first, because loadDescriptions carries the current text over
        // the reload.
        combo->setCurrentText(text);
        loadDescriptions(combo);
    }
    // Has to come after the e-mail is cleared: removing existing text emits textChanged, which
    // sets the flag.
    m_emailChanged = false;
}
