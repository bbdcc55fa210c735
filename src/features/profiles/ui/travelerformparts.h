#pragma once

#include "features/reference/client/manditoryfields.h"

#include <QString>
#include <QStringList>

#include <functional>

class DataSet;
class QComboBox;
class QLabel;
class QWidget;
class THyperControler;
class TVlDateEdit;

/// What the tabs of the traveler window share: reading and writing the traveler row, and list captions.
namespace TravelerForm {

/// The caption of `key` in the user's language, else `text`.
QString Text(const char *key, const char *text);
/// The column's text of the current row; empty when the column is missing or null.
QString TextOf(const DataSet &rows, const char *column);
/// Stores `value` in the column; an empty text clears it.
void PutText(DataSet &rows, const QString &column, const QString &value);
/// Stores the edit's date in the column; an empty or invalid date clears it.
void PutDate(DataSet &rows, const QString &column, TVlDateEdit *edit);
/// Puts `text` into an editable combo: its item when listed, else as typed.
void ForceComboText(QComboBox *combo, const QString &text);
/// Replaces the combo's items, keeping the text shown.
void Refill(QComboBox *combo, const QStringList &items);

/// Opens the user-defined list `list` of the editor; `returned` hears the list number once it closed.
struct ListCaptions
{
    THyperControler *controller = nullptr;
    std::function<void(int list)> returned;

    QLabel *make(QWidget *parent, const char *name, const QString &text, int list) const;
};

/// A control of the traveler whose profile type may require or advise it.
struct FieldCheck
{
    QString caption;
    QWidget *control;
    ProfField field;
};

} // namespace TravelerForm
