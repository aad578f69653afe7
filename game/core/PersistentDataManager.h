#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SaveRecord.h"

namespace Marnivo {

// Owner of the save record: everything that survives from one launch to the next. The public fields
// (from SaveRecord) are the record; other code changes them and then calls Save().
class PersistentDataManager : public engine::Behaviour, public SaveRecord {
public:
    static PersistentDataManager* Instance();

    void Awake() override;

    // Writes the whole record to state.json, atomically: on failure the old file and the record stay,
    // and false comes back.
    bool Save();
    // Whether any save of this run failed (or was refused, to protect a file that could not be read).
    bool SaveFailed() const { return saveFailed_; }
    void Load();
    void FillInitialData();
    void ResetSavedData();
    bool IsDataSaved() const;

    int32_t GetStarsCount() const;
    bool MayShowRateUs() const;
    bool FirstPlayMode() const;

    const std::string& fileName() const { return fileName_; }

private:
    void KeepDamagedFile();
    void RepairOutOfRangeValues();

    std::string fileName_;
    bool damagedOnLoad_ = false;  // the file at start-up held no usable record
    bool saveBlocked_ = false;    // a damaged file that could not be moved aside is not to be overwritten
    bool saveFailed_ = false;
};

}  // namespace Marnivo
