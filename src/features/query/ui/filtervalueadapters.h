#pragma once

class TCheckListObj;
class TCustomMoreFieldObj;
class TDateObj;
class TFilterMoreFieldsBox;
class TIntervalComboBox;
class TIntervalObj;
class TLookupComboBox;
class TOpComboCheckList;
class TOpComboCheckObj;
class TRecordNoObj;
class TVLComboCheckList;
class TVlDateEdit;

/**
 * Copying filter values between their value objects and the controls of the
 * filter screens. Get reads the control into the object, Set writes the
 * object to the control.
 */
namespace FilterValueAdapters {

void GetControlValues(TIntervalObj &obj, const TIntervalComboBox &box);
void SetControlValues(const TIntervalObj &obj, TIntervalComboBox &box);
void GetControlValues(TDateObj &obj, TVlDateEdit &edit);
void SetControlValues(const TDateObj &obj, TVlDateEdit &edit);
void GetControlValues(TCheckListObj &obj, const TVLComboCheckList &list);
void SetControlValues(const TCheckListObj &obj, TVLComboCheckList &list);
void GetControlValues(TOpComboCheckObj &obj, const TOpComboCheckList &combo);
void SetControlValues(const TOpComboCheckObj &obj, TOpComboCheckList &combo);
void GetControlValues(TCustomMoreFieldObj &obj, const TFilterMoreFieldsBox &box);
void SetControlValues(const TCustomMoreFieldObj &obj, TFilterMoreFieldsBox &box);
void GetControlValues(TRecordNoObj &obj, const TLookupComboBox &combo);
void SetControlValues(const TRecordNoObj &obj, TLookupComboBox &combo);

/// Lets date objects and the filter tabs' date values evaluate "=" expressions with the date edits' parser.
void RegisterDateParser();

} // namespace FilterValueAdapters
