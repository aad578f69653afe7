#pragma once

#include <string>
#include <string_view>

namespace Marnivo {

struct SaveRecord;

// state.json: one compact JSON object, keys in field order, every key written.
std::string WriteSaveRecord(const SaveRecord& record);

// Overwrites the fields whose keys are present; unknown keys are ignored. All or nothing: on a parse
// error or a value of the wrong type the record is left as it was, and `error` says why.
bool ReadSaveRecord(std::string_view text, SaveRecord& record, std::string& error);

}  // namespace Marnivo
