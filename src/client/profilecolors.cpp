#include "client/profilecolors.h"

QList<ProfileColors::Color> ProfileColors::Of()
{
    ProfileColors *colors = Instance();
    return colors ? colors->Colors() : QList<Color>();
}
