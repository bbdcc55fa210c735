#include "shell/tfmbaselogin.h"

#include "platform/keystate.h"
#include "platform/programinfo.h"
#include "ui/formbuilder.h"
#include "ui/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QValidator>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

/// The program's version as "major.minor.release (Build nnn)", minor and release two digits each.
QString fullVersionText()
{
    const FileVersionParts version = GetFileVersionParts(GetModuleFileNameNoPrefix());
    return QStringLiteral("%1.%2.%3 (Build %4)")
        .arg(version.major)
        .arg(version.minor, 2, 10, QLatin1Char('0'))
        .arg(version.release, 2, 10, QLatin1Char('0'))
        .arg(version.build, 3, 10, QLatin1Char('0'));
}

/// Login names are upper case, and a typed blank becomes "_".
class LoginNameValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        input.replace(QLatin1Char(' '), QLatin1Char('_'));
        return Acceptable;
    }
};

/// A combo box that tells its owner when its list is about to open.
class DropDownComboBox final : public QComboBox
{
public:
    using QComboBox::QComboBox;

    std::function<void()> beforeDropDown;

    void showPopup() override
    {
        if (beforeDropDown)
            beforeDropDown();
        QComboBox::showPopup();
    }
};

} // namespace

TfmBaseLogin::TfmBaseLogin(QWidget *parent)
    : TfmKSBase(parent, true)
    , m_cbAlias(new DropDownComboBox(this))
    , m_edLoginName(new QLineEdit(this))
    , m_edPassword(nullptr)
    , m_edPath(new QLineEdit(this))
    , m_cbRemPassword(new QCheckBox(tr("Remember Password"), this))
    , m_lbVersion(new QLabel(fullVersionText(), this))
    , m_lbCapsLocked(new QLabel(tr("CAPS LOCKED"), this))
    , m_btnOk(new QPushButton(tr("OK"), this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
{
    m_cbAlias->setObjectName(QStringLiteral("cbAlias"));
    m_edLoginName->setObjectName(QStringLiteral("edLoginName"));
    m_edLoginName->setValidator(new LoginNameValidator(m_edLoginName));
    m_edPath->setObjectName(QStringLiteral("edPath"));
    m_edPath->setReadOnly(true);
    m_cbRemPassword->setObjectName(QStringLiteral("cbRemPassword"));
    m_lbVersion->setObjectName(QStringLiteral("lbVersion"));
    m_lbCapsLocked->setObjectName(QStringLiteral("lbCapsLocked"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_edPassword = addPasswordBox(QStringLiteral("edPassword"), m_lbCapsLocked);

    auto *fields = new QWidget(this);
    FieldRowBuilder rows(fields);
    rows.row(tr("Kestrovane Alias"), m_cbAlias)
        .row(tr("Login Name"), m_edLoginName)
        .row(tr("Password"), {m_edPassword, m_lbCapsLocked});
    m_lbPassword = rows.lastLabel();
    rows.row(tr("Alias Path"), m_edPath);
    m_lbAliasPath = rows.lastLabel();
    m_lbAliasPath->setObjectName(QStringLiteral("lbAliasPath"));
    rows.row(m_cbRemPassword);
    m_fieldRows = rows.layout();

    m_footer = new QWidget(this);
    auto *footerLayout = new QVBoxLayout(m_footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(m_footer);
    layout->addWidget(m_lbVersion);
    layout->addLayout(ButtonRow({m_btnOk, m_btnCancel}));

    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_edPath, &QLineEdit::textChanged, this, &TfmBaseLogin::fitPathBox);
}

void TfmBaseLogin::fitPathBox()
{
    // A line edit keeps its frame, two pixels each side of the text and one for the cursor.
    const int frame = m_edPath->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edPath);
    const QMargins margins = m_edPath->textMargins();
    const int wanted = m_edPath->fontMetrics().horizontalAdvance(m_edPath->text()) + 2 * frame + 5 + margins.left()
                       + margins.right();
    int most = wanted;
    if (const QScreen *screen = this->screen()) {
        const QMargins windowFrame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const int besides = sizeHint().width() - m_edPath->sizeHint().width();
        most = screen->availableGeometry().width() - windowFrame.left() - windowFrame.right() - besides;
    }
    m_edPath->setMinimumWidth(std::max(0, std::min(wanted, most)));
}

void TfmBaseLogin::resizeEvent(QResizeEvent *event)
{
    TfmKSBase::resizeEvent(event);
    // A longer path widens the dialog once its layout has run: it stays on the screen whole.
    if (isVisible())
        FitWindowToScreen(this, WindowPlace::Kept);
}

QLineEdit *TfmBaseLogin::addPasswordBox(const QString &objectName, QLabel *capsLabel)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(MaxPasswordLength);
    capsLabel->setVisible(false);
    m_capsLabels.insert(box, capsLabel);
    box->installEventFilter(this);
    return box;
}

void TfmBaseLogin::setAliasDropDownHandler(std::function<void()> handler)
{
    static_cast<DropDownComboBox *>(m_cbAlias)->beforeDropDown = std::move(handler);
}

void TfmBaseLogin::addFooterWidget(QWidget *widget)
{
    m_footer->layout()->addWidget(widget);
}

void TfmBaseLogin::ShowCapsLockState(QLabel *label)
{
    label->setVisible(KeyState::CapsLockOn());
}

bool TfmBaseLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (QLabel *capsLabel = m_capsLabels.value(watched)) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyRelease:
            ShowCapsLockState(capsLabel);
            break;
        case QEvent::FocusOut:
            capsLabel->setVisible(false);
            break;
        default:
            break;
        }
    }
    return TfmKSBase::eventFilter(watched, event);
}
