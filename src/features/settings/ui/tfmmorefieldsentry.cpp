/*
 * Edits one value under the length and format rules of the category it belongs to.
 * SetCategoryDataSet has to come first: the dialog keeps a pointer to that dataset, which must
 * stay alive, and looks the rules up in it whenever a category is set or picked. Applying the
 * rules refits the present text and records it as the last good one; each user edit is then
 * checked against the format and either becomes the last good text or is replaced by it.
 */
#include "features/settings/ui/tfmmorefieldsentry.h"

#include "features/reference/model/referencecolumns.h"
#include "features/settings/ui/entrydialogframe.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString ProfileCategoryNo = ReferenceTables::MoreFieldCatCols::MOREFIELDCATNO;
const QString ResCardCategoryNo = ReferenceTables::RescardMoreFieldCatCols::RESCARDMOREFIELDCATNO;
const QString CategoryName = ReferenceTables::MoreFieldCatCols::CATEGORY;

// An unlisted type gives an empty name, which leaves the format part of the tool tip blank.
QString formatName(int formatType)
{
    switch (formatType) {
    case 1: return QStringLiteral("None");
    case 2: return QStringLiteral("Letters Only");
    case 3: return QStringLiteral("Numbers Only");
    case 4: return QStringLiteral("Letters and Numbers Only");
    default: return {};
    }
}

} // namespace

TfmMoreFieldsEntry::TfmMoreFieldsEntry(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmMoreFieldsEntry"));
    setWindowTitle(QStringLiteral("More Fields"));
    cbCategory = new QComboBox(this);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    edValue = new QLineEdit(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setMaxLength(80);
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, QStringLiteral("&OK"), QStringLiteral("btnOk"));
    btnOk = frame.ok;
    btnCancel = frame.cancel;
    QFormLayout *form = frame.form;
    form->addRow(QStringLiteral("Category Name"), cbCategory);
    form->addRow(QStringLiteral("Item Value"), edValue);
    resize(420, sizeHint().height());

    // activated and textEdited are emitted for user actions only. Setting the category or the text
    // from code therefore does not enter these handlers, and SetCategoryNo calls applyRules
    // itself.
    connect(cbCategory, &QComboBox::activated, this, &TfmMoreFieldsEntry::categoryChanged);
    connect(edValue, &QLineEdit::textEdited, this, &TfmMoreFieldsEntry::valueEdited);
    connect(btnOk, &QPushButton::clicked, this, &TfmMoreFieldsEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmMoreFieldsEntry::SetCategoryDataSet(DataSet &categories)
{
    m_categories = &categories;
    cbCategory->clear();
    // The number column tells the two kinds of category table apart; the name column is looked up
    // under the same name in both.
    m_numberField = categories.findField(ProfileCategoryNo) ? ProfileCategoryNo : ResCardCategoryNo;
    const Field *number = categories.findField(m_numberField);
    const Field *name = categories.findField(CategoryName);
    if (!number || !name)
        throw Exception(QStringLiteral("Unable to find CategoryNo/Category fields"));
    for (int row = 0; row < categories.recordCount(); ++row)
        cbCategory->addItem(categories.valueAt(row, *name).toString(), categories.valueAt(row, *number).toInt());
    // Adding the first item to an empty combo box selects it. Clearing the selection makes
    // CategoryNo return -1 until a category is really chosen.
    cbCategory->setCurrentIndex(-1);
}

// An unknown number clears the selection, and applyRules then returns early, leaving the former
// limits and text in place.
void TfmMoreFieldsEntry::SetCategoryNo(int category)
{
    cbCategory->setCurrentIndex(cbCategory->findData(category));
    applyRules();
}

int TfmMoreFieldsEntry::CategoryNo() const
{
    return cbCategory->currentIndex() < 0 ? -1 : cbCategory->currentData().toInt();
}

// Only unaccented Latin letters and the digits 0 to 9 count, and a space fits every type. "12 B"
// fails type 3 at the B but passes type 4; an empty text always fits. Types outside 2 to 4
// restrict nothing.
bool TfmMoreFieldsEntry::FitsFormat(const QString &text, int formatType)
{
    if (formatType < 2 || formatType > 4)
        return true;
    for (const QChar c : text) {
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool digit = c >= u'0' && c <= u'9';
        const bool fits = c == u' ' || (formatType == 2 && letter) || (formatType == 3 && digit)
            || (formatType == 4 && (letter || digit));
        if (!fits)
            return false;
    }
    return true;
}

void TfmMoreFieldsEntry::applyRules()
{
    const int category = CategoryNo();
    if (!m_categories || category < 0)
        return;
    const Field *number = m_categories->findField(m_numberField);
    // These defaults, no length limit and no format restriction, hold when the dataset has no row
    // for the category.
    int maxLength = 0;
    m_formatType = 1;
    for (int row = 0; number && row < m_categories->recordCount(); ++row) {
        if (m_categories->valueAt(row, *number).toInt() != category)
            continue;
        if (const Field *length = m_categories->findField(ReferenceTables::MoreFieldCatCols::MAXLENGTH))
            maxLength = m_categories->valueAt(row, *length).toInt();
        if (const Field *format = m_categories->findField(ReferenceTables::MoreFieldCatCols::FORMATTYPE))
            m_formatType = m_categories->valueAt(row, *format).toInt();
        break;
    }
    // A maximum of 0 or less means no limit of its own; 32767 is the default maximum of QLineEdit.
    edValue->setMaxLength(maxLength > 0 ? maxLength : 32767);
    QString text = edValue->text();
    // Cutting comes before the format check, so only the part that remains is judged: with type 3
    // and length 4, "1234A" becomes "1234" and is kept instead of emptied.
    if (maxLength > 0 && text.size() > maxLength)
        text.truncate(maxLength);
    if (!FitsFormat(text, m_formatType))
        text.clear();
    edValue->setText(text);
    m_lastGood = text;
    edValue->setToolTip(QStringLiteral("Format Type: %1\r\nMax Length: %2").arg(formatName(m_formatType)).arg(maxLength));
}

void TfmMoreFieldsEntry::categoryChanged()
{
    applyRules();
    btnOk->setEnabled(CategoryNo() >= 0);
}

void TfmMoreFieldsEntry::valueEdited(const QString &text)
{
    // A character the category's format forbids is refused as it is typed.
    if (!FitsFormat(text, m_formatType)) {
        // The cursor already stands behind the refused character, so it goes back one: typing x
        // after "12" gives position 3, and the restored "12" gets position 2. A paste containing
        // one forbidden character is refused as a whole. setText does not emit textEdited, so this
        // handler is not entered again.
        const int cursor = edValue->cursorPosition();
        edValue->setText(m_lastGood);
        edValue->setCursorPosition(qMax(0, cursor - 1));
        return;
    }
    m_lastGood = text;
    btnOk->setEnabled(CategoryNo() >= 0);
}
