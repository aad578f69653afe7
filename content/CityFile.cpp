/*
 * Reads city.json into content.city and checks it for consistency, both within itself and against
 * the level and sound lists. CityFileReader parses section by section and finds out whether one
 * read clean by comparing the number of errors before and after it. Checks across sections or
 * files come afterwards and are skipped where their input had errors, so that they don't judge
 * default values. Sound names are collected with their paths during parsing and looked up at the
 * end. Levels and sounds must therefore be loaded into GameContent before ReadCityFile is called.
 */
#include "content/CityFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/CityLayout.h"
#include "content/ContentReader.h"

namespace Marnivo {

namespace {

// Gives the shortest text that reads back as the same float, so messages say 0.1 where
// std::to_string would say 0.100000.
std::string Number(float value) {
    return fmt::format("{}", value);
}

// Reads city.json. Checks that weigh one part against another run only on parts that read clean, so
// that one mistake is reported once.
class CityFileReader {
public:
    CityFileReader(ContentReader& reader, std::vector<ContentError>& errors, CityParameters& city)
        : reader_(reader), errors_(errors), city_(city) {}

    // Must run before CheckLevels and CheckSounds, which work on the settings, clean flags and
    // sound references gathered here.
    void Read() {
        ContentObject file(reader_, reader_.root(), "");
        if (const ContentJson* kinds = file.List("buildingKinds")) {
            // Building kinds are tracked one by one instead of as a section, so that a mistake in
            // one kind doesn't keep the others from the footprint check.
            city_.buildingKinds = NamedList<BuildingKind>(*kinds, "buildingKinds", "building kind",
                                                          &CityFileReader::ReadBuildingKind, &kindsClean_);
        }
        debrisClean_ = Section(file, "debris", &CityFileReader::ReadDebris);
        utilitiesClean_ = Section(file, "utilities", &CityFileReader::ReadUtilities);
        streetClean_ = Section(file, "street", &CityFileReader::ReadStreet);
        // The results for counts and scenery are dropped, because no later check depends on them.
        Section(file, "counts", &CityFileReader::ReadCounts);
        Section(file, "scenery", &CityFileReader::ReadScenery);
        levelsClean_ = Section(file, "levels", &CityFileReader::ReadLevels);
        file.Finish();
        // Comes last, since it weighs the kinds and utilities against the street and debris and
        // needs all their clean flags.
        CheckFootprints();
    }

    // Against the catalogue: every level's utilities have a kind, and the levels named here exist and
    // keep their margin over the hardest building target.
    void CheckLevels(const std::vector<Level>& levels) {
        // Depends only on the utilities section, so it runs even when the levels section has
        // errors.
        if (utilitiesClean_) CheckUtilityKinds(levels);
        if (!levelsClean_) return;
        const ContentPath levelsPath("levels");
        for (const auto& [name, settings] : city_.levels) {
            const std::string& levelName = name;  // clang 14 lambdas cannot capture a binding
            auto level = std::find_if(levels.begin(), levels.end(),
                                      [&](const Level& l) { return l.name == levelName; });
            const ContentPath path = levelsPath.Key(name);
            // Without a level there is no target to compare with, so the unknown name is the only
            // error for this entry.
            if (level == levels.end()) {
                reader_.Error(path, "no level named " + Quoted(name) + " in levels.json");
                continue;
            }
            const int32_t needed =
                ObjectsFor(kTargetMargin, 1, HardestTarget(*level, LevelTaskType::Buildings));
            // Only a count given for the level itself is checked. A level without one has nothing
            // to compare here, and Ratio() holds buildingsPerTarget to the same margin.
            if (settings.buildings && *settings.buildings < needed) {
                reader_.Error(path.Key("buildings"), "must be at least " + std::to_string(needed) + " (" +
                                                         Number(kTargetMargin) +
                                                         " x the level's hardest building target), got " +
                                                         std::to_string(*settings.buildings));
            }
        }
    }

    void CheckSounds(const std::vector<Sound>& sounds) {
        // References are kept one per field, so a missing sound that two kinds use is reported at
        // both places.
        for (const auto& [path, name] : soundReferences_) {
            const std::string& soundName = name;  // clang 14 lambdas cannot capture a binding
            const bool known = std::any_of(sounds.begin(), sounds.end(),
                                           [&](const Sound& s) { return s.name == soundName; });
            if (!known) reader_.Error(path.c_str(), "no sound " + Quoted(name) + " in sounds.json");
        }
    }

private:
    using SectionReader = void (CityFileReader::*)(const ContentJson&, const ContentPath&);

    // Returns whether the section read without errors.
    bool Section(ContentObject& file, const char* key, SectionReader read) {
        // This relies on errors_ being the same list that reader_ adds to, as ReadCityFile sets it
        // up. An error added during the call makes the section count as unclean, however small it
        // is.
        const size_t before = errors_.size();
        if (const ContentJson* json = file.Get(key)) (this->*read)(*json, key);
        return errors_.size() == before;
    }

    // Returns false both when the list is missing and when its values are rejected. `axes` names
    // the components for the reader, as "r, g, b" does for a colour.
    bool Vector(ContentObject& fields, const char* key, engine::Vector3& out, Bound bound,
                const char* axes = "x, y, z") {
        const ContentJson* list = fields.List(key);
        return list && reader_.Read(*list, fields.PathOf(key), out, bound, axes);
    }

    void Colour(ContentObject& fields, const char* key, engine::Color& out) {
        // Goes through a local so that a bad colour leaves the default in place. The file gives
        // three components from 0 to 1, and alpha is fixed at 1.
        engine::Vector3 rgb{0, 0, 0};
        if (Vector(fields, key, rgb, Bound::unitInterval, "r, g, b")) out = {rgb.x, rgb.y, rgb.z, 1};
    }

    // A sound's name, or "" for none; the name is checked against sounds.json later.
    void SoundName(ContentObject& fields, const char* key, std::string& out) {
        const ContentJson* value = fields.Get(key);
        if (!value) return;
        // An empty text is a valid choice of no sound. Returning here records no reference, so
        // CheckSounds doesn't look for a sound without a name.
        if (value->IsText() && value->AsText().empty()) {
            out.clear();
            return;
        }
        // Only a name that read correctly is recorded. The path is stored as text, because the
        // error may be reported long after this ContentPath is gone.
        if (reader_.Read(*value, fields.PathOf(key), out))
            soundReferences_.emplace_back(fields.PathOf(key).Text(), out);
    }

    // `fewest` is 0 for a building stage, which may break without pieces, and 1 for a utility. A
    // rejected count leaves `out` at its default.
    void DebrisCount(ContentObject& fields, const char* key, int32_t& out, int32_t fewest) {
        int32_t count = 0;
        if (!fields.Read(key, count)) return;
        if (count < fewest || count > kMaxDebrisPieces) {
            reader_.Error(fields.PathOf(key), "must be between " + std::to_string(fewest) + " and " +
                                                  std::to_string(kMaxDebrisPieces) +
                                                  " (debris stays few), got " + std::to_string(count));
            return;
        }
        out = count;
    }

    void OptionalFlag(ContentObject& fields, const char* key, bool& out) {
        if (fields.Has(key)) fields.Read(key, out);
    }

    // A list that holds at least one element, each with a unique name. `clean`, when given, tells for
    // each element whether it read without errors.
    template <class T, class ReadElement>
    std::vector<T> NamedList(const ContentJson& list, const ContentPath& path, const char* what,
                             ReadElement readElement, std::vector<bool>* clean = nullptr) {
        std::vector<T> items;
        std::map<std::string, size_t> first;
        for (size_t i = 0; i < list.size(); ++i) {
            const size_t before = errors_.size();
            const ContentPath item = path.Index(i);
            // The element is added even when it has errors, so that indices in the result, in the
            // JSON list and in `clean` stay equal; CheckFootprints relies on that.
            items.push_back((this->*readElement)(list[i], item));
            // Taken before the duplicate check, so a repeated name alone doesn't mark an element
            // as unclean and its size is still checked later.
            if (clean) clean->push_back(errors_.size() == before);
            if (items.back().name.empty()) continue;  // reported already
            // emplace keeps the first index of a name, so a third use points back to the first one
            // and not to the second.
            auto [it, fresh] = first.emplace(items.back().name, i);
            if (!fresh) {
                reader_.Error(item.Key("name"), "duplicate name " + Quoted(items.back().name) + " (also " +
                                                    path.Index(it->second).Text() + ")");
            }
        }
        if (items.empty()) reader_.Error(path, std::string("must hold at least one ") + what);
        return items;
    }

    BuildingKind ReadBuildingKind(const ContentJson& json, const ContentPath& path) {
        BuildingKind kind;
        ContentObject fields(reader_, json, path);
        fields.Read("name", kind.name);
        Vector(fields, "size", kind.size, Bound::positive);
        // Remembered for ReadStages: if the hit points didn't read, kind.hitPoints is only the
        // default and the triggers must not be measured against it.
        const bool hitPoints = fields.Read("hitPoints", kind.hitPoints, Bound::positive);
        fields.Read("scoreValue", kind.scoreValue, Bound::nonNegative);
        SoundName(fields, "destroySound", kind.destroySound);
        fields.Read("weight", kind.weight, Bound::positive);
        fields.Read("lightsChance", kind.lightsChance, Bound::unitInterval);
        Colour(fields, "color", kind.color);
        Colour(fields, "emissionColor", kind.emissionColor);
        if (const ContentJson* stages = fields.List("stages")) {
            ReadStages(*stages, fields.PathOf("stages"), kind, hitPoints);
        }
        fields.Finish();
        return kind;
    }

    // Stages break in array order as the hit points fall, the last one at the crash.
    void ReadStages(const ContentJson& list, const ContentPath& path, BuildingKind& kind,
                    bool hitPointsRead) {
        if (list.empty()) {
            reader_.Error(path, "must hold at least one stage");
            return;
        }
        // The trigger of the stage before, or empty if there is none or it didn't read. With 100
        // hit points the triggers 60, 30, 0 pass, while 60, 60, 0 fail at the second, since each
        // must be strictly lower.
        std::optional<float> previous;
        for (size_t i = 0; i < list.size(); ++i) {
            const ContentPath stagePath = path.Index(i);
            BuildingStageParameters stage;
            ContentObject fields(reader_, list[i], stagePath);
            const bool read = fields.Read("hpTrigger", stage.hpTrigger, Bound::nonNegative);
            DebrisCount(fields, "debrisPieces", stage.debrisPieces, 0);
            fields.Finish();
            kind.stages.push_back(stage);
            // An unread trigger holds no real value, so neither this stage nor the next is
            // compared with it.
            if (!read) {
                previous.reset();
                continue;
            }
            const ContentPath triggerPath = stagePath.Key("hpTrigger");
            // The tests are chained so that one trigger gets at most one error. A 0 before the
            // last stage is caught at the stage after it, since no non-negative trigger is below
            // 0.
            if (hitPointsRead && stage.hpTrigger >= kind.hitPoints) {
                reader_.Error(triggerPath, "must be below hitPoints (" + Number(kind.hitPoints) + "), got " +
                                               Number(stage.hpTrigger));
            } else if (previous && stage.hpTrigger >= *previous) {
                reader_.Error(triggerPath, "must be below the stage before's (" + Number(*previous) +
                                               "): stages break in order, got " + Number(stage.hpTrigger));
            } else if (i + 1 == list.size() && stage.hpTrigger != 0) {
                reader_.Error(triggerPath, "must be 0 for the last stage, which breaks at the crash, got " +
                                               Number(stage.hpTrigger));
            }
            // Set even after an error, so that the next stage is compared with its direct
            // neighbour: with 60, 80, 70, 0 only the 80 is reported.
            previous = stage.hpTrigger;
        }
    }

    void ReadDebris(const ContentJson& json, const ContentPath& path) {
        ContentObject fields(reader_, json, path);
        Vector(fields, "pieceSize", city_.debris.pieceSize, Bound::positive);
        fields.Read("mass", city_.debris.mass, Bound::positive);
        fields.Finish();
    }

    // Keyed by task type, so each has one kind.
    void ReadUtilities(const ContentJson& json, const ContentPath& path) {
        // Members can only be walked on an object; for another kind of value city_.utilities stays
        // as it was.
        if (!reader_.IsObject(json, path)) return;
        for (const auto& [key, value] : json.Members()) {
            const std::string name(key);
            const ContentPath kindPath = path.Key(key);
            const auto type = LevelTaskTypeFromString(name);
            // Two separate errors: a name that is no task type at all, and a real task type that
            // isn't fulfilled by destroying utilities.
            if (!type) {
                reader_.Error(kindPath, "unknown task type " + Quoted(name));
            } else if (!IsUtilityTaskType(*type)) {
                reader_.Error(kindPath, Quoted(name) + " is not a task type the city places as utilities");
            } else {
                city_.utilities[*type] = ReadUtilityKind(value, kindPath, *type);
            }
        }
    }

    UtilityKind ReadUtilityKind(const ContentJson& json, const ContentPath& path, LevelTaskType type) {
        UtilityKind kind;
        // The type comes from the key in the file, not from a field, so the map key and
        // kind.taskType agree.
        kind.taskType = type;
        ContentObject fields(reader_, json, path);
        Vector(fields, "size", kind.size, Bound::positive);
        fields.Read("scoreValue", kind.scoreValue, Bound::nonNegative);
        fields.Read("killTimer", kind.killTimer, Bound::nonNegative);
        SoundName(fields, "destroySound", kind.destroySound);
        DebrisCount(fields, "debrisPieces", kind.debrisPieces, 1);  // a utility always shows its debris
        fields.Read("lights", kind.lights);
        std::string placement;
        if (fields.Read("placement", placement)) {
            // The match is exact, so "Street" is rejected and the placement keeps its default.
            if (placement == "street") {
                kind.placement = UtilityPlacement::Street;
            } else if (placement == "water") {
                kind.placement = UtilityPlacement::Water;
            } else {
                reader_.Error(fields.PathOf("placement"),
                              "must be \"street\" or \"water\", got " + Quoted(placement));
            }
        }
        Colour(fields, "color", kind.color);
        // Leaving the key out is allowed, and UtilityBuilder then shows a plain box. If the list
        // is there, NamedList asks for at least one model, so an empty list isn't a second way to
        // say none.
        if (fields.Has("models")) {
            if (const ContentJson* models = fields.List("models")) {
                kind.models = NamedList<UtilityModel>(*models, fields.PathOf("models"), "model",
                                                      &CityFileReader::ReadModel);
            }
        }
        fields.Finish();
        return kind;
    }

    UtilityModel ReadModel(const ContentJson& json, const ContentPath& path) {
        UtilityModel model;
        ContentObject fields(reader_, json, path);
        fields.Read("name", model.name);
        Vector(fields, "size", model.size, Bound::positive);
        fields.Finish();
        return model;
    }

    void ReadStreet(const ContentJson& json, const ContentPath& path) {
        StreetLayout& street = city_.street;
        ContentObject fields(reader_, json, path);
        // The results are kept because the two checks at the end combine several fields, and a
        // field that failed would bring its default into the sum.
        const bool lot = fields.Read("lotSize", street.lotSize, Bound::positive);
        const bool avenue = fields.Read("avenueHalfWidth", street.avenueHalfWidth, Bound::positive);
        const bool block = fields.Read("blockLots", street.blockLots, Bound::positive);
        const bool behind = fields.Read("behind", street.behind, Bound::nonNegative);
        const bool ahead = fields.Read("ahead", street.ahead, Bound::positive);
        // The bound lets 0 through, but a lot filled to 0 would leave its building no room, so 0
        // is refused separately.
        if (fields.Read("lotFill", street.lotFill, Bound::unitInterval) && street.lotFill == 0) {
            reader_.Error(fields.PathOf("lotFill"), "must be more than 0, got 0");
        }
        fields.Read("jitter", street.jitter, Bound::nonNegative);
        const bool lane = fields.Read("laneOffset", street.laneOffset, Bound::nonNegative);
        const bool width = fields.Read("laneWidth", street.laneWidth, Bound::positive);
        fields.Read("utilitySpacing", street.utilitySpacing, Bound::positive);
        fields.Read("utilityStart", street.utilityStart, Bound::nonNegative);
        fields.Read("terrainMargin", street.terrainMargin, Bound::nonNegative);
        fields.Finish();
        // The outer edge of a side lane is its offset plus half its width: offset 6 and width 4
        // reach 8, which fits an avenueHalfWidth of 8 but not one of 7.
        if (avenue && lane && width && street.laneOffset + street.laneWidth / 2 > street.avenueHalfWidth) {
            reader_.Error(fields.PathOf("laneOffset"), "side lanes reach " +
                                                           Number(street.laneOffset + street.laneWidth / 2) +
                                                           " from the middle, beyond avenueHalfWidth (" +
                                                           Number(street.avenueHalfWidth) + ")");
        }
        // Whole rows only: 20 behind and 100 ahead with lots of 10 make 12 rows. The test of `lot`
        // also keeps an unread lotSize out of the division.
        const float rows = lot ? std::floor((street.behind + street.ahead) / street.lotSize) : 0;
        // There must be more rows than blockLots, or the street ends before its first crossing:
        // with 12 rows, 11 lots to a block pass and 12 don't.
        if (lot && block && behind && ahead && rows <= static_cast<float>(street.blockLots)) {
            reader_.Error(fields.PathOf("blockLots"),
                          "the " + Number(rows) +
                              " rows of lots from behind to ahead hold no cross street after " +
                              std::to_string(street.blockLots) + " lots");
        }
    }

    void ReadCounts(const ContentJson& json, const ContentPath& path) {
        CityCounts& counts = city_.counts;
        ContentObject fields(reader_, json, path);
        // The ratios have a lower limit above zero, so they go through Ratio(), while the minimums
        // only have to be positive.
        Ratio(fields, "buildingsPerTarget", counts.buildingsPerTarget);
        fields.Read("minBuildings", counts.minBuildings, Bound::positive);
        Ratio(fields, "utilitiesPerTarget", counts.utilitiesPerTarget);
        fields.Read("minUtilities", counts.minUtilities, Bound::positive);
        fields.Finish();
    }

    // The hard2 targets must be reachable with some objects to spare.
    void Ratio(ContentObject& fields, const char* key, float& out) {
        // A ratio equal to kTargetMargin passes. A smaller one is reported and not stored, so
        // `out` keeps its default.
        float ratio = 0;
        if (!fields.Read(key, ratio)) return;
        if (ratio < kTargetMargin) {
            reader_.Error(fields.PathOf(key),
                          "must be at least " + Number(kTargetMargin) + ", got " + Number(ratio));
            return;
        }
        out = ratio;
    }

    void ReadScenery(const ContentJson& json, const ContentPath& path) {
        SceneryParameters& scenery = city_.scenery;
        ContentObject fields(reader_, json, path);
        fields.Read("propsPerLot", scenery.propsPerLot, Bound::nonNegative);
        if (const ContentJson* props = fields.List("props")) {
            // No clean flags are asked for here, since no later check goes through the props one
            // by one.
            scenery.props =
                NamedList<PropKind>(*props, fields.PathOf("props"), "prop", &CityFileReader::ReadProp);
        }
        if (const ContentJson* containers = fields.Get("containers")) {
            ReadContainers(*containers, fields.PathOf("containers"));
        }
        if (const ContentJson* water = fields.Get("water")) ReadWater(*water, fields.PathOf("water"));
        fields.Finish();
    }

    PropKind ReadProp(const ContentJson& json, const ContentPath& path) {
        PropKind prop;
        ContentObject fields(reader_, json, path);
        fields.Read("name", prop.name);
        Vector(fields, "size", prop.size, Bound::positive);
        fields.Read("weight", prop.weight, Bound::positive);
        Colour(fields, "color", prop.color);
        // These three flags may be left out and then keep their defaults, so plain props stay
        // short in the file.
        OptionalFlag(fields, "randomRotator", prop.randomRotator);
        OptionalFlag(fields, "useScale", prop.useScale);
        OptionalFlag(fields, "freeModeHider", prop.freeModeHider);
        if (fields.Has("animation")) {
            if (const ContentJson* animation = fields.Get("animation")) {
                prop.animation = ReadAnimation(*animation, fields.PathOf("animation"));
            }
        }
        fields.Finish();
        return prop;
    }

    // Each movement is on when its leading field is there, and then needs the rest of its fields.
    PropAnimation ReadAnimation(const ContentJson& json, const ContentPath& path) {
        PropAnimation animation;
        ContentObject fields(reader_, json, path);
        if (fields.Has("rotationAngle")) {
            // The movement is switched on before its value is read. If the value is bad, the field
            // still counts as given, and the check at the end doesn't add a second error that no
            // movement was named.
            animation.rotationAngle.emplace();
            Vector(fields, "rotationAngle", *animation.rotationAngle, Bound::any);
            fields.Read("rotationSpeed", animation.rotationSpeed);
        }
        if (fields.Has("floatSpeed")) {
            animation.floatSpeed.emplace();
            fields.Read("floatSpeed", *animation.floatSpeed);
            fields.Read("floatRate", animation.floatRate, Bound::positive);
        }
        if (fields.Has("endScale")) {
            animation.endScale.emplace();
            Vector(fields, "endScale", *animation.endScale, Bound::positive);
            Vector(fields, "startScale", animation.startScale, Bound::positive);
            fields.Read("scaleSpeed", animation.scaleSpeed, Bound::positive);
            fields.Read("scaleRate", animation.scaleRate, Bound::positive);
        }
        // An animation without a leading field would do nothing, even if it gave a rotationSpeed
        // or floatRate. `fields` is tested first, so this error is held back when the object
        // itself couldn't be used.
        if (fields && !animation.rotationAngle && !animation.floatSpeed && !animation.endScale) {
            reader_.Error(path, "needs rotationAngle, floatSpeed or endScale");
        }
        fields.Finish();
        return animation;
    }

    void ReadContainers(const ContentJson& json, const ContentPath& path) {
        ContainerParameters& containers = city_.scenery.containers;
        ContentObject fields(reader_, json, path);
        Vector(fields, "size", containers.size, Bound::positive);
        const bool fewest = fields.Read("minStack", containers.minStack, Bound::positive);
        const bool most = fields.Read("maxStack", containers.maxStack, Bound::positive);
        // Compared only when both were read, as a default in place of one could give a misleading
        // error. Equal values are allowed and make stacks of one fixed height.
        if (fewest && most && containers.maxStack < containers.minStack) {
            reader_.Error(fields.PathOf("maxStack"), "must be at least minStack (" +
                                                         std::to_string(containers.minStack) + "), got " +
                                                         std::to_string(containers.maxStack));
        }
        fields.Read("chance", containers.chance, Bound::unitInterval);
        fields.Finish();
    }

    void ReadWater(const ContentJson& json, const ContentPath& path) {
        // A reference into the scenery parameters, so the values land in city_ directly and a
        // field that fails keeps its default there.
        WaterParameters& water = city_.scenery.water;
        ContentObject fields(reader_, json, path);
        fields.Read("scrollSpeed", water.scrollSpeed);
        fields.Read("updateDelay", water.updateDelay, Bound::positive);
        fields.Read("canalEvery", water.canalEvery, Bound::positive);
        fields.Finish();
    }

    // Keyed by level name.
    void ReadLevels(const ContentJson& json, const ContentPath& path) {
        if (!reader_.IsObject(json, path)) return;
        for (const auto& [key, value] : json.Members()) {
            LevelCityParameters settings;
            ContentObject fields(reader_, value, path.Key(key));
            int32_t seed = 0;
            // Read as a signed number and limited to 0 and up, so the cast keeps the value; the
            // largest seed is 2147483647.
            if (fields.Read("seed", seed, Bound::nonNegative)) settings.seed = static_cast<uint32_t>(seed);
            // The optional is set only after a good read. It stays empty when the key is absent,
            // which is how CheckLevels tells that the level has no count of its own.
            if (fields.Has("buildings")) {
                int32_t buildings = 0;
                if (fields.Read("buildings", buildings, Bound::positive)) settings.buildings = buildings;
            }
            // Has its own optional, so that false given in the file differs from no value at all.
            if (fields.Has("water")) {
                bool water = false;
                if (fields.Read("water", water)) settings.water = water;
            }
            fields.Finish();
            // Stored even if a field failed. The section then counts as unclean, and CheckLevels
            // leaves all its entries alone.
            city_.levels[std::string(key)] = settings;
        }
    }

    // Buildings may be turned by quarter turns within their lots, and utilities stand in lanes.
    void CheckFootprints() {
        // Both sections enter the sum for each building, and the street also sets the limits for
        // utilities, so without them there is nothing to compare.
        if (!streetClean_ || !debrisClean_) return;
        const StreetLayout& street = city_.street;
        // The longest edge, as DebrisPrefab uses when it places the pieces; the two must agree for
        // this check to hold.
        const float piece =
            std::max({city_.debris.pieceSize.x, city_.debris.pieceSize.y, city_.debris.pieceSize.z});
        const ContentPath kinds("buildingKinds");
        for (size_t i = 0; i < city_.buildingKinds.size(); ++i) {
            const BuildingKind& kind = city_.buildingKinds[i];
            // kindsClean_ has one flag per element in the same order, so the index fits both
            // lists. A kind with errors may hold a default size and is passed over.
            if (!kindsClean_[i]) continue;
            // A quarter turn swaps x and z, so the longer side counts. Shift and debris are added
            // on both sides: an 8 by 6 building with jitter 0.5 and pieces of 1 needs 8 + 1 + 2 =
            // 11, plus two debris gaps. DebrisPrefab puts the outer edge of a piece just that far
            // out.
            const float needed =
                std::max(kind.size.x, kind.size.z) + 2 * street.jitter + 2 * (piece + kDebrisGap);
            if (needed > street.lotSize) {
                const ContentPath kindPath = kinds.Index(i);
                reader_.Error(kindPath.Key("size"), "needs lots of " + Number(needed) +
                                                        " with its shift and debris, street.lotSize is " +
                                                        Number(street.lotSize));
            }
        }
        // Only now, because the building check above doesn't depend on the utilities.
        if (!utilitiesClean_) return;
        for (const auto& [type, kind] : city_.utilities) {
            const ContentPath utilities("utilities");
            const ContentPath kindPath = utilities.Key(ToString(type));
            const ContentPath path = kindPath.Key("size");
            // x is measured across the lane and z along it, against the distance to the next
            // utility. An exact fit passes, and a kind that is too large both ways gets only the
            // first error.
            if (kind.size.x > street.laneWidth) {
                reader_.Error(path, "wider (" + Number(kind.size.x) + ") than street.laneWidth (" +
                                        Number(street.laneWidth) + ")");
            } else if (kind.size.z > street.utilitySpacing) {
                reader_.Error(path, "longer (" + Number(kind.size.z) + ") than street.utilitySpacing (" +
                                        Number(street.utilitySpacing) + ")");
            }
        }
    }

    void CheckUtilityKinds(const std::vector<Level>& levels) {
        // Lets each missing type be reported once, with the first level that asks for it, however
        // many levels share the task.
        std::set<LevelTaskType> reported;
        for (const Level& level : levels) {
            for (const LevelTask& task : level.tasks) {
                // The order of the tests matters: insert comes last, so only utility types without
                // a kind get into `reported`, and a failed insert means the type was reported
                // before.
                if (!IsUtilityTaskType(task.type) || city_.utilities.contains(task.type) ||
                    !reported.insert(task.type).second) {
                    continue;
                }
                reader_.Error("utilities",
                              "missing " + Quoted(ToString(task.type)) + ", a task of level " + level.name);
            }
        }
    }

    ContentReader& reader_;
    std::vector<ContentError>& errors_;
    CityParameters& city_;
    // One flag for each entry of city_.buildingKinds, filled by NamedList while the kinds are
    // read.
    std::vector<bool> kindsClean_;
    // The section flags start as false, so a check that depends on one does nothing until Read()
    // has found that section clean.
    bool debrisClean_ = false;
    bool utilitiesClean_ = false;
    bool streetClean_ = false;
    bool levelsClean_ = false;
    std::vector<std::pair<std::string, std::string>> soundReferences_;  // (path, name)
};

}  // namespace

void ReadCityFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                  GameContent& content) {
    // Whether the other files read clean, before this one adds its own errors.
    const bool levelsClean = !FileHasErrors(errors, "levels.json");
    const bool soundsClean = !FileHasErrors(errors, "sounds.json");
    ContentReader reader("city.json", errors);
    // If the file can't be opened, content.city stays untouched and the later checks don't run.
    if (!reader.Open(folder)) return;
    CityFileReader city(reader, errors, content.city);
    city.Read();
    // With errors in levels.json the list may lack a level or hold a wrong target, and correct
    // entries in city.json would be blamed for it. The same goes for the sounds below.
    if (levelsClean) city.CheckLevels(content.levels);
    if (soundsClean) city.CheckSounds(content.sounds);
}

}  // namespace Marnivo
