#pragma once

class QWidget;
class TSDElement;
class TSectionDesigner;

/// The set-up dialog of an element's kind: the Text Designer for texts, the Rtf Designer for rich texts,
/// the placement dialog for the others. Answers whether OK closed it; Cancel changes nothing.
bool ShowElementSetup(TSDElement &element, TSectionDesigner *designer, bool readOnly, QWidget *parent);
