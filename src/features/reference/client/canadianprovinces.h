#pragma once

#include <QString>

/**
 * The two-letter code of a Canadian province or territory written as a
 * reservation system or an agent may write it: the code itself ("ON"), the
 * English or French name ("Nova Scotia", "Québec"), or the dotted short form
 * ("N.S.", "P.E.I.", "Que."); letter case, accents, spaces, periods, commas,
 * hyphens and apostrophes do not matter. Empty for anything else.
 */
QString CanadianProvinceCode(const QString &province);
