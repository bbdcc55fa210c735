#include "ui/kspenviron.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

TKSEnvironment *g_environment = nullptr;

// Named colours keep the desktop's colour index in the low byte; each maps to
// the palette role that plays the same part.
QPalette::ColorRole roleOfNamedColor(quint32 index)
{
    switch (index) {
    case 5: // window (edit background)
        return QPalette::Base;
    case 7: // menu text
    case 8: // window text
        return QPalette::Text;
    case 12: // application workspace
        return QPalette::Dark;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Mid;
    case 17:
        return QPalette::PlaceholderText;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default: // button face and the rest of the window furniture
        return QPalette::Window;
    }
}

} // namespace

TKSEnvironment *KSPEnviron()
{
    return g_environment;
}

void SetKSPEnviron(TKSEnvironment *environment)
{
    g_environment = environment;
}

QColor EnvColorToQColor(EnvColor color)
{
    if ((color & 0xFF000000u) == 0xFF000000u)
        return QGuiApplication::palette().color(QPalette::Active, roleOfNamedColor(color & 0xFFu));
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

QColor ReadOnlyColor()
{
    return EnvColorToQColor(g_environment ? g_environment->ReadOnlyColor : kEnvColorButtonFace);
}

QColor ChangedColor()
{
    return EnvColorToQColor(g_environment ? g_environment->ChangedColor : kEnvColorAqua);
}

QColor UnchangedColor()
{
    return EnvColorToQColor(g_environment ? g_environment->UnchangedColor : kEnvColorWindow);
}

QColor RequiredColor()
{
    const QColor red(Qt::red);
    return ChangedColor() == red ? QColor(Qt::darkRed) : red;
}
