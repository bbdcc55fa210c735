/*
 * Maps one typed character without keeping state; letters outside a-z pass unchanged.
 */
#include "ui/loginnamekeys.h"

QChar LoginNameKeyFilter(QChar key)
{
    if (key == u' ')
        return u'_';
    if (key >= u'a' && key <= u'z')
        return key.toUpper();
    return key;
}
