#pragma once

class TRecordNoObj;
class TVLProfileEdit;

/// Copying a filter's profile number between its value object and a profile edit.
namespace FilterValueAdapters {

/// A chosen profile gives its number and the edit's text; none resets the value.
void GetControlValues(TRecordNoObj &obj, TVLProfileEdit &edit);
void SetControlValues(const TRecordNoObj &obj, TVLProfileEdit &edit);

} // namespace FilterValueAdapters
