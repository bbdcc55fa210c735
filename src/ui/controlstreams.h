#pragma once

class QCheckBox;
class QComboBox;
class QDataStream;
class QObject;
class TNumEdit;

/**
 * The number a dialog gives each of its option controls (the "Tag" property),
 * and single controls written to a stream and read back in the same order, as
 * dialogs keep their last options between openings.
 */
namespace ControlStreams {

/// The number of a control within its dialog or frame (0 when unset).
int ControlTag(const QObject *control);
void SetControlTag(QObject *control, int tag);

void WriteControlToStream(QDataStream &stream, const QCheckBox &box);
void ReadControlFromStream(QDataStream &stream, QCheckBox &box);
/// A drop-down list writes kind 2 and its index; another combo kind 1 and its text.
void WriteControlToStream(QDataStream &stream, const QComboBox &combo);
/// Kind 1 or 3 reads a text, kind 2 or 3 an index.
void ReadControlFromStream(QDataStream &stream, QComboBox &combo);
void WriteControlToStream(QDataStream &stream, const TNumEdit &edit);
void ReadControlFromStream(QDataStream &stream, TNumEdit &edit);

} // namespace ControlStreams
