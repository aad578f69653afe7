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

    // Writes the whole record to state.json, atomically: on failure the old file and the record stay.
    void Save();
    void Load();
    void FillInitialData();
    void ResetSavedData();
    bool IsDataSaved() const;

    int32_t GetStarsCount() const;
    bool MayShowRateUs() const;
    bool FirstPlayMode() const;

    const std::string& fileName() const { return fileName_; }

private:
    void KeepDamagedFile() const;
    void RepairOutOfRangeValues();

    std::string fileName_;
};

}  // namespace Marnivo
