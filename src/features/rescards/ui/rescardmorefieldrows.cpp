/*
 * Fills a More Fields box with rows for the readable, active res card categories and keeps their
 * pick lists current. Build takes the categories and pick lists from the two source functions and
 * ties the captions to one shared controler. A caption click runs openListEditor, which passes it
 * to the application's handler; the return from there reaches ReloadPickList with the category
 * number stored in the caption.
 */
#include "features/rescards/ui/rescardmorefieldrows.h"

#include "features/query/ui/morefieldsboxes.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QVBoxLayout>

#include <utility>

namespace {

// A caption click goes to the application's list editor, unless the login may not edit the lists.
void openListEditor(THyperLabel *sender, QStringList &buffer, bool &valid)
{
    // Refused from the start, so that each early return below leaves the click without effect.
    valid = false;
    TKSCache *cache = Cache();
    if (!cache)
        return;
    try {
        if (cache->MyLogin().DisableUserDefinedFields())
            return;
    } catch (const Exception &) {
        // A right that cannot be read counts as a missing right.
        return;
    }
    THyperControler *lists = cache->hcUserDefine();
    if (!lists || !lists->OnMasterLabelClick())
        return;
    buffer = {QString::number(sender->BufferID()), QStringLiteral("dResCardMoreFieldItems")};
    valid = true;
    lists->OnMasterLabelClick()(sender, buffer, valid);
}

} // namespace

ResCardMoreFieldRows::ResCardMoreFieldRows(QWidget *frame, CategoriesSource categories, PickListsSource pickLists)
    : m_box(new TResMoreFieldsBox(frame))
    , m_controler(new THyperControler(frame))
    , m_categories(std::move(categories))
    , m_pickLists(std::move(pickLists))
{
    m_box->setObjectName(QStringLiteral("mfMoreFields"));
    m_box->SetTopOffset(0);
    m_box->SetLeftOffset(8);
    m_box->SetRightOffset(8);
    m_box->SetVertGap(4);
    m_controler->SetMasterColor(QColor(Qt::blue));
    m_controler->SetOnMasterLabelClick(openListEditor);
    // Constructing the layout on the frame installs it there, so the frame must not have a layout
    // already.
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
}

void ResCardMoreFieldRows::Build(Numbering numbering, const std::function<void()> &onEdited)
{
    const TRescardMoreFieldsCats *list = m_categories();
    if (!list)
        return;
    const TMoreFieldItemsList *items = m_pickLists();
    // The lambda captures a copy of the source, so this callback does not depend on the lifetime
    // of this object.
    m_box->SetCategories([source = m_categories]() -> const TMoreFieldsCats * { return source(); },
                         TMoreFieldsBox::TTextCheck::tcOnChange);
    for (int i = 0; i < list->Count(); ++i) {
        const TRescardMoreFieldCat *cat = list->GetItems(i);
        if (!cat->IsActive() || !cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        const int catNo = cat->CategoryNo();
        // With categories 10, 20 and 30 where 20 is hidden, PlaceInList shows 1 and 3, while
        // CategoryNo shows 10 and 30.
        const int shownNo = numbering == Numbering::CategoryNo ? catNo : i + 1;
        m_box->Add(QString::number(shownNo) + QStringLiteral(". ") + cat->CategoryName(),
                   QObject::tr("Print On Invoice"), catNo, !cat->Access().testFlag(TSecAccessType::atWrite));
        // The row index falls behind i as soon as a category has been skipped, so it is taken from
        // the box.
        const int row = m_box->Count() - 1;
        if (items)
            if (const int at = items->IndexOfCatNo(catNo); at >= 0)
                m_box->SetPickList(row, items->GetMoreFieldItems(at).texts());
        // Connected after the pick list is set, so that filling this row does not run onEdited.
        QObject::connect(m_box->ComboBoxes(row), &QComboBox::editTextChanged, m_box, onEdited);
        QObject::connect(m_box->CheckBoxes(row), &QCheckBox::clicked, m_box, onEdited);
        THyperLabel *caption = m_box->Labels(row);
        caption->SetBufferID(catNo);
        caption->SetMasterControler(m_controler);
        // The lambda holds this object, which must therefore live as long as a caption can report
        // a return.
        caption->SetOnMasterReturn([this](THyperLabel *sender, QStringList &) { ReloadPickList(sender->BufferID()); });
    }
}

void ResCardMoreFieldRows::ReloadPickList(int catNo)
{
    const int row = m_box->IndexOfCatNo(catNo);
    const TMoreFieldItemsList *items = m_pickLists();
    if (row < 0 || !items)
        return;
    const int at = items->IndexOfCatNo(catNo);
    // A category that no longer has items gets an empty list, so its old entries do not linger.
    m_box->SetPickList(row, at >= 0 ? items->GetMoreFieldItems(at).texts() : QStringList());
}

QCheckBox *ResCardMoreFieldRows::CheckOf(int catNo) const
{
    const int row = m_box->IndexOfCatNo(catNo);
    return row < 0 ? nullptr : m_box->CheckBoxes(row);
}
