#pragma once

#include "features/query/model/filerstream.h"

class TCompObj;

/// The level-3 filter stream form of each filter value class.
namespace SaveObjViewStreamFuncs {

/// Throws "Error: Unknown object. Cannot write object to stream" for a class without a stream form.
void WriteObjToStream(const TCompObj &obj, TFilerWriter &writer);
/// Throws "Error: Unknown object. Cannot read object from stream" for a class without a stream form.
void ReadObjFromStream(TCompObj &obj, TFilerReader &reader);

} // namespace SaveObjViewStreamFuncs
