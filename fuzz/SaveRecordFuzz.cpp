// The save record reader. Whatever it accepts must write out and read back as the same record: a save
// that does not reload as itself loses progress at the next launch.
#include <cstdint>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "game/core/SaveRecord.h"
#include "game/core/SaveRecordFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzScratch quiet;  // no files, but the log stays silent
    Marnivo::SaveRecord record;
    std::string error;
    if (!Marnivo::ReadSaveRecord(fuzzing::AsText(data, size), record, error)) return 0;
    const std::string written = Marnivo::WriteSaveRecord(record);
    Marnivo::SaveRecord reread;
    if (!Marnivo::ReadSaveRecord(written, reread, error))
        fuzzing::Fail("written record does not read: " + error);
    if (Marnivo::WriteSaveRecord(reread) != written)
        fuzzing::Fail("record changed on the way back: " + written);
    return 0;
}
