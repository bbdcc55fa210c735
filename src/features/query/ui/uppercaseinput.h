#pragma once

class QLineEdit;

/// Makes an edit type in upper case (on) or as typed (off).
void SetUpperCaseInput(QLineEdit *edit, bool on);
