#include "formstatereg.h"

#include "platform/registry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace {

const QString LeftName = QStringLiteral("LEFT");
const QString TopName = QStringLiteral("TOP");
const QString WidthName = QStringLiteral("WIDTH");
const QString HeightName = QStringLiteral("HEIGHT");
const QString MaximizedName = QStringLiteral("MAXIMIZED");

constexpr int Spare = 16;

/// The widget that carries the window's place: the sub-window of an MDI child, else the form.
QWidget *placedWidget(QWidget *form)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        return sub;
    return form;
}

bool isMdiChild(QWidget *form)
{
    return qobject_cast<QMdiSubWindow *>(form->parentWidget()) != nullptr;
}

/// The size the stored place of an MDI child is measured against; -1, -1 without an MDI area.
QSize referenceSize(QWidget *form)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea())
            return area->viewport()->size();
        return {-1, -1};
    }
    if (!form->isWindow() && form->parentWidget())
        return form->parentWidget()->size();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(-1, -1);
}

int readNumber(const QString &key, const QString &name)
{
    const std::optional<quint32> value = Registry::readDWord(HKEY_CURRENT_USER, key, name);
    if (!value)
        throw RegistryError(RegistryError::Kind::InvalidDataType,
                            QCoreApplication::translate("Registry", "Invalid data type for '%1'").arg(name));
    return int(*value);
}

} // namespace

TFormStateReg::TFormStateReg(QObject *owner)
    : QObject(owner)
    , m_form(qobject_cast<QWidget *>(owner))
{
}

bool TFormStateReg::canUse() const
{
    if (!m_form || m_regPath.isEmpty())
        return false;
    // A fixed-size window has nothing to restore.
    const QSize minimum = m_form->minimumSize();
    const QSize maximum = m_form->maximumSize();
    return minimum != maximum && !m_form->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

bool TFormStateReg::IsVisibleOnScreens(const QRect &rect)
{
    const int left = rect.x();
    const int top = rect.y();
    const int right = rect.x() + rect.width();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const int areaRight = area.x() + area.width();
        const int areaBottom = area.y() + area.height();
        const bool topOnArea = top >= area.y() && top <= areaBottom - Spare;
        const bool leftCorner = left >= area.x() && left <= areaRight - Spare;
        const bool rightCorner = right >= area.x() + Spare && right <= areaRight;
        if (topOnArea && (leftCorner || rightCorner))
            return true;
    }
    return false;
}

void TFormStateReg::SaveState()
{
    if (!canUse())
        return;
    QWidget *placed = placedWidget(m_form);
    Registry::writeValues(HKEY_CURRENT_USER, m_regPath,
                          {{LeftName, RegistryValue::fromDWord(quint32(placed->x()))},
                           {TopName, RegistryValue::fromDWord(quint32(placed->y()))},
                           {WidthName, RegistryValue::fromDWord(quint32(placed->width()))},
                           {HeightName, RegistryValue::fromDWord(quint32(placed->height()))},
                           {MaximizedName, RegistryValue::fromDWord(placed->isMaximized() ? 1 : 0)}});
}

void TFormStateReg::LoadState()
{
    if (!canUse())
        return;
    if (!Registry::keyExists(HKEY_CURRENT_USER, m_regPath))
        return;
    const int left = readNumber(m_regPath, LeftName);
    const int top = readNumber(m_regPath, TopName);
    const int width = readNumber(m_regPath, WidthName);
    const int height = readNumber(m_regPath, HeightName);
    const bool maximized = readNumber(m_regPath, MaximizedName) != 0;

    QWidget *placed = placedWidget(m_form);
    const bool mdiChild = isMdiChild(m_form);
    const QSize reference = referenceSize(m_form);
    const QRect stored(left, top, width, height);
    auto applyBounds = [placed](const QRect &bounds) {
        placed->move(bounds.topLeft());
        placed->resize(bounds.size());
    };
    auto showNormal = [placed] {
        placed->setWindowState(placed->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    };

    if (maximized && m_includeMaximized) {
        if (!mdiChild && IsVisibleOnScreens(stored))
            applyBounds(stored);
        else if (mdiChild && left >= 0 && left < reference.width())
            placed->move(left, placed->y());
        placed->setWindowState((placed->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else if (!mdiChild) {
        if (IsVisibleOnScreens(stored)) {
            showNormal();
            applyBounds(stored);
        } else if (width > Spare && height > Spare) {
            placed->resize(width, height);
        }
    } else if (width > 0 && height > 0 && left < reference.width() && top < reference.height()) {
        showNormal();
        if (top >= 0 && left >= 0)
            applyBounds(stored);
        else
            placed->resize(width, height);
    }
}
