/*
 * Turns a city's parameters and a level's tasks into a CityLayout of kinds, positions and yaws.
 * PlanCity settles the seed, water and building count, then runs one CityPlanner, whose steps
 * build on each other: sorted rows, the built-up half width, the boats' reach, then canals and
 * bounds. One random source serves them all, so the order of draws is part of the result for a
 * seed. The layout points into the CityParameters, which must outlive it.
 */
#include "content/CityLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Random.h"

namespace Marnivo {

namespace {

// A stable seed for a level without its own (FNV-1a over its name): the same on every platform.
uint32_t SeedFromName(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Bytes are read as unsigned: plain char is signed on some platforms, and a name with bytes
    // above 127 would hash differently there.
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// A kind's chance is its weight over the sum. The walk takes off each weight it passes: with
// weights 1 and 3, a draw of 2.5 passes the first, becomes 1.5 and lands in the second. The result
// points into `kinds` and is null only when that is empty.
template <class Kind>
const Kind* PickWeighted(const std::vector<Kind>& kinds, engine::RandomSource& random) {
    float total = 0;
    for (const Kind& kind : kinds) total += kind.weight;
    float pick = random.Range(0.0f, total);
    for (const Kind& kind : kinds) {
        if (pick < kind.weight) return &kind;
        pick -= kind.weight;
    }
    return kinds.empty() ? nullptr : &kinds.back();  // a draw of exactly the total
}

// Swaps each place, from the last down, with a random one at or before it. The integer Range
// leaves out its upper end, so j is at most i - 1.
template <class T>
void Shuffle(std::vector<T>& items, engine::RandomSource& random) {
    for (size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<size_t>(random.Range(0, static_cast<int32_t>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

// A row of lots across the city, or a cross street, or a canal in its place.
struct Row {
    float z = 0;
    bool cross = false;
    bool canal = false;
};

struct Slot {
    engine::Vector3 position{0, 0, 0};
    float yaw = 0;
};

class CityPlanner {
public:
    CityPlanner(const CityParameters& city, const Level& level, const LevelCityParameters& settings)
        : city_(city),
          street_(city.street),
          level_(level),
          random_(settings.seed),
          water_(settings.water.value_or(false)) {}

    // The order matters: PlaceBuildings sets the halfWidth_ that bounds the cross street slots,
    // and PlaceUtilities the waterReach_ that PlanCanals needs. The layout is moved out, so a
    // planner serves one call.
    CityLayout Plan(int32_t buildingCount) {
        PlanRows();
        PlaceBuildings(buildingCount);
        PlaceUtilities();
        PlanCanals();
        FindBounds();
        return std::move(layout_);
    }

private:
    void PlanRows() {
        // Only whole rows count: behind 10, ahead 50 and lotSize 10 give 6, centred at z = -5, 5
        // and so on to 45.
        const auto rowCount =
            static_cast<int32_t>(std::floor((street_.behind + street_.ahead) / street_.lotSize));
        int32_t crossIndex = 0;
        for (int32_t r = 0; r < rowCount; ++r) {
            Row row;
            row.z = -street_.behind + street_.lotSize * (static_cast<float>(r) + 0.5f);
            row.cross = r % (street_.blockLots + 1) == street_.blockLots;
            // Cross streets are numbered from the rearmost, before the sort. With canalEvery 2,
            // streets 0, 2 and 4 become canals.
            if (row.cross) row.canal = water_ && crossIndex++ % city_.scenery.water.canalEvery == 0;
            rows_.push_back(row);
        }
        // Nearest the start first: a partly filled column of lots, and the first canal, lie by the start.
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const Row& a, const Row& b) { return std::abs(a.z) < std::abs(b.z); });
    }

    // Column by column outwards from the avenue, both sides, so that most buildings stand within the
    // monster's sight of the avenue.
    void PlaceBuildings(int32_t count) {
        // Set before the early return, since canals and bounds use it even in a city without
        // buildings.
        halfWidth_ = street_.avenueHalfWidth;
        const bool anyLot =
            std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return !row.cross; });
        // Without a lot or a fill the building count would not grow and the loop below would not
        // end; without a kind FillLot would have nothing to place.
        if (city_.buildingKinds.empty() || !anyLot || street_.lotFill <= 0) return;
        for (int32_t column = 0; static_cast<int32_t>(layout_.buildings.size()) < count; ++column) {
            const float x = street_.avenueHalfWidth + street_.lotSize * (static_cast<float>(column) + 0.5f);
            for (const Row& row : rows_) {
                if (row.cross) continue;
                for (const float side : {1.0f, -1.0f}) {
                    // Checked again for each lot, so the last column stops at the exact count and
                    // its remaining lots stay bare, without props or containers.
                    if (static_cast<int32_t>(layout_.buildings.size()) < count) FillLot({side * x, 0, row.z});
                }
            }
            // The column's outer edge: avenueHalfWidth 6 and lotSize 10 give 16 after the first
            // column, 26 after the second.
            halfWidth_ = x + street_.lotSize / 2;
        }
    }

    // The container chance applies only to lots left without a building: with lotFill 0.8 and a
    // chance of 0.25, about 80% of lots get a building, 5% containers and 15% props. An added or
    // moved draw changes everything placed after it for the same seed.
    void FillLot(const engine::Vector3& centre) {
        const ContainerParameters& containers = city_.scenery.containers;
        if (random_.Value() <= street_.lotFill) {
            PlacedBuilding building;
            building.kind = PickWeighted(city_.buildingKinds, random_);
            const float dx = random_.Range(-street_.jitter, street_.jitter);
            const float dz = random_.Range(-street_.jitter, street_.jitter);
            building.position = centre + engine::Vector3{dx, 0, dz};
            building.yaw = 90.0f * static_cast<float>(random_.Range(0, 4));
            building.lights = random_.Value() < building.kind->lightsChance;
            layout_.buildings.push_back(building);
        } else if (random_.Value() < containers.chance) {
            PlacedContainers stack;
            stack.position = centre;
            stack.yaw = 90.0f * static_cast<float>(random_.Range(0, 4));
            // The + 1 lets maxStack itself come up: 1 and 3 give 1, 2 or 3.
            stack.stack = random_.Range(containers.minStack, containers.maxStack + 1);
            layout_.containers.push_back(stack);
        } else {
            PlaceProps(centre);
        }
    }

    void PlaceProps(const engine::Vector3& centre) {
        const SceneryParameters& scenery = city_.scenery;
        // Keeps prop centres inside the lot: a lot of 10 allows 3.5 each way, 1.5 short of the
        // edge.
        const float reach = street_.lotSize * 0.35f;
        for (int32_t i = 0; i < scenery.propsPerLot && !scenery.props.empty(); ++i) {
            PlacedProp prop;
            prop.kind = PickWeighted(scenery.props, random_);
            const float dx = random_.Range(-reach, reach);
            const float dz = random_.Range(-reach, reach);
            prop.position = centre + engine::Vector3{dx, 0, dz};
            prop.yaw = random_.Range(0.0f, 360.0f);
            layout_.props.push_back(prop);
        }
    }

    int32_t CountOf(const UtilityKind& kind) const {
        return ObjectsFor(city_.counts.utilitiesPerTarget, city_.counts.minUtilities,
                          HardestTarget(level_, kind.taskType));
    }

    // Each kind is listed once even if two tasks share its type, since CountOf already takes the
    // hardest of them. Water kinds go to the street when no row is a canal; PlaceOnWater relies on
    // this, as its loop needs a canal to use up the pool.
    void PlaceUtilities() {
        const bool canals = std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.canal; });
        std::vector<const UtilityKind*> onStreet;
        std::vector<const UtilityKind*> onWater;
        for (const LevelTask& task : level_.tasks) {
            if (!IsUtilityTaskType(task.type)) continue;
            auto it = city_.utilities.find(task.type);
            if (it == city_.utilities.end()) continue;  // the content check reports it
            const UtilityKind* kind = &it->second;
            auto& list = canals && kind->placement == UtilityPlacement::Water ? onWater : onStreet;
            if (std::find(list.begin(), list.end(), kind) == list.end()) list.push_back(kind);
        }
        PlaceOnStreet(onStreet);
        PlaceOnWater(onWater);
    }

    // The avenue first, then the cross streets, then the avenue on beyond the lots.
    void PlaceOnStreet(std::vector<const UtilityKind*> kinds) {
        Shuffle(kinds, random_);
        std::vector<const UtilityKind*> pool;
        // One fewer than the count, as the first of each kind is placed apart: counts of 3 and 2
        // leave a pool of 2 + 1.
        for (const UtilityKind* kind : kinds) pool.insert(pool.end(), std::max(CountOf(*kind) - 1, 0), kind);
        Shuffle(pool, random_);

        // One of each kind takes the middle lane nearest the start: walking straight on crashes every kind.
        size_t firsts = 0;
        size_t pooled = 0;
        auto done = [&] { return firsts == kinds.size() && pooled == pool.size(); };
        auto put = [&](const Slot& slot) {
            // The exact comparison works because AvenueSlots writes a literal 0 for the middle
            // lane. Once the firsts are out, the pool takes middle slots too.
            if (slot.position.x == 0 && firsts < kinds.size()) {
                Put(*kinds[firsts++], slot);
            } else if (pooled < pool.size()) {
                Put(*pool[pooled++], slot);
            }
        };
        int32_t step = 0;
        for (; !done() && AlongAvenue(step) < street_.ahead; ++step) {
            for (const Slot& slot : AvenueSlots(step)) put(slot);
        }
        for (const Slot& slot : CrossStreetSlots()) {
            if (done()) break;
            put(slot);
        }
        // The step carries on from the first loop, so no avenue slot is used twice.
        for (; !done(); ++step) {
            for (const Slot& slot : AvenueSlots(step)) put(slot);
        }
    }

    // Two lanes in every canal, outwards from the avenue, canal by canal.
    void PlaceOnWater(const std::vector<const UtilityKind*>& kinds) {
        std::vector<const UtilityKind*> pool;
        for (const UtilityKind* kind : kinds) pool.insert(pool.end(), CountOf(*kind), kind);
        Shuffle(pool, random_);
        size_t next = 0;
        for (int32_t j = 0; next < pool.size(); ++j) {
            // 0, then right and left by turns: a boat lies where the avenue crosses each canal.
            const float side = j % 2 == 1 ? 1.0f : -1.0f;
            // A spacing of 8 gives x = 0, 8, -8, 16, -16.
            const float x = j == 0 ? 0.0f : side * static_cast<float>((j + 1) / 2) * street_.utilitySpacing;
            for (const Row& row : rows_) {
                if (!row.canal) continue;
                for (const float lane : {-1.0f, 1.0f}) {
                    if (next == pool.size()) break;
                    Put(*pool[next++], {{x, 0, row.z + lane * street_.lotSize / 4}, 90});
                    waterReach_ = std::max(waterReach_, std::abs(x) + street_.utilitySpacing / 2);
                }
            }
        }
    }

    float AlongAvenue(int32_t step) const {
        return street_.utilityStart + static_cast<float>(step) * street_.utilitySpacing;
    }

    // The middle lane, then the side lanes half a step on; none in a canal.
    std::vector<Slot> AvenueSlots(int32_t step) const {
        std::vector<Slot> slots;
        const float z = AlongAvenue(step);
        if (!InCanal(z)) slots.push_back({{0, 0, z}, 0});
        const float sideZ = z + street_.utilitySpacing / 2;
        // Tested apart from the middle lane, as half a step can put one in a canal and leave the
        // other clear.
        if (!InCanal(sideZ)) {
            slots.push_back({{-street_.laneOffset, 0, sideZ}, 0});
            slots.push_back({{street_.laneOffset, 0, sideZ}, 0});
        }
        return slots;
    }

    // Two lanes along each cross street, outwards from the avenue.
    std::vector<Slot> CrossStreetSlots() const {
        std::vector<Slot> slots;
        for (const Row& row : rows_) {
            if (!row.cross || row.canal) continue;
            for (int32_t j = 0;; ++j) {
                const float x =
                    street_.avenueHalfWidth + street_.utilitySpacing * (static_cast<float>(j) + 0.5f);
                // Only whole steps within the built-up width fit: with avenueHalfWidth 6, spacing
                // 8 and halfWidth_ 26, x = 10 and 18 do and 26 does not, which makes 8 slots over
                // two sides and two lanes.
                if (x + street_.utilitySpacing / 2 > halfWidth_) break;
                for (const float lane : {-1.0f, 1.0f}) {
                    const float z = row.z + lane * street_.lotSize / 4;
                    slots.push_back({{x, 0, z}, 90});
                    slots.push_back({{-x, 0, z}, 90});
                }
            }
        }
        return slots;
    }

    // Keeps half a step clear beyond each bank: lotSize 10 and spacing 8 rule out any z less than
    // 9 from a canal's middle.
    bool InCanal(float z) const {
        const float reach = street_.lotSize / 2 + street_.utilitySpacing / 2;
        return std::any_of(rows_.begin(), rows_.end(),
                           [&](const Row& row) { return row.canal && std::abs(row.z - z) < reach; });
    }

    void Put(const UtilityKind& kind, const Slot& slot) {
        layout_.utilities.push_back({&kind, slot.position, slot.yaw});
    }

    // Boats may lie beyond the lots, so the longer reach wins: halfWidth_ 16 and waterReach_ 20
    // give a length of 40.
    void PlanCanals() {
        for (const Row& row : rows_) {
            if (row.canal)
                layout_.canals.push_back({row.z, street_.lotSize, 2 * std::max(halfWidth_, waterReach_)});
        }
    }

    void Extend(float x, float z, float reach) {
        layout_.boundsMin = glm::min(layout_.boundsMin, engine::Vector2{x - reach, z - reach});
        layout_.boundsMax = glm::max(layout_.boundsMax, engine::Vector2{x + reach, z + reach});
    }

    // Every object with its widest reach, the start and the whole avenue of lots.
    void FindBounds() {
        // Two opposite corners are enough to take in the whole rectangle of lots.
        Extend(halfWidth_, street_.ahead, 0);
        Extend(-halfWidth_, -street_.behind, 0);
        for (const PlacedBuilding& building : layout_.buildings) {
            // Half the diagonal of the size covers the building's corners at any yaw.
            Extend(building.position.x, building.position.z, glm::length(building.kind->size) / 2);
        }
        for (const PlacedUtility& utility : layout_.utilities) {
            Extend(utility.position.x, utility.position.z, glm::length(utility.kind->size) / 2);
        }
        for (const PlacedProp& prop : layout_.props) {
            Extend(prop.position.x, prop.position.z, glm::length(prop.kind->size));
        }
        for (const Canal& canal : layout_.canals) {
            Extend(-canal.length / 2, canal.z, canal.width / 2);
            Extend(canal.length / 2, canal.z, canal.width / 2);
        }
    }

    const CityParameters& city_;
    const StreetLayout& street_;
    const Level& level_;
    engine::RandomSource random_;
    bool water_;
    std::vector<Row> rows_;
    float halfWidth_ = 0;   // of the lots in use, from the avenue's middle
    float waterReach_ = 0;  // of the boats, from the avenue's middle
    CityLayout layout_;
};

}  // namespace

// A level's entry replaces the whole struct, seed included, so the name's seed serves levels
// without one. Water is settled last: an entry that leaves it open still follows the tasks, and it
// has a value on return.
LevelCityParameters CitySettingsFor(const CityParameters& city, const Level& level) {
    LevelCityParameters settings;
    settings.seed = SeedFromName(level.name);
    if (auto it = city.levels.find(level.name); it != city.levels.end()) settings = it->second;
    if (!settings.water) {
        settings.water = std::any_of(level.tasks.begin(), level.tasks.end(), [&](const LevelTask& task) {
            auto kind = city.utilities.find(task.type);
            return kind != city.utilities.end() && kind->second.placement == UtilityPlacement::Water;
        });
    }
    return settings;
}

// Tasks of one type do not add up: targets of 5 and 8 give 8.
int32_t HardestTarget(const Level& level, LevelTaskType type) {
    int32_t target = 0;
    for (const LevelTask& task : level.tasks) {
        if (task.type == type) target = std::max(target, task.countHM2);
    }
    return target;
}

// With perTarget 1.5 and target 5, 7.5 becomes 8, or 10 if that is the minimum.
int32_t ObjectsFor(float perTarget, int32_t minimum, int32_t target) {
    // Less a hair, so that 1.3 x 10 is 13 and not 14 from the float's rounding.
    const double wanted = std::ceil(static_cast<double>(perTarget) * target - 1e-3);
    return std::max(minimum, static_cast<int32_t>(wanted));
}

// The building count comes from the argument first, then the level's settings, then its hardest
// Buildings target.
CityLayout PlanCity(const CityParameters& city, const Level& level, std::optional<int32_t> buildingCount) {
    const LevelCityParameters settings = CitySettingsFor(city, level);
    const int32_t buildings = buildingCount.value_or(
        settings.buildings.value_or(ObjectsFor(city.counts.buildingsPerTarget, city.counts.minBuildings,
                                               HardestTarget(level, LevelTaskType::Buildings))));
    return CityPlanner(city, level, settings).Plan(buildings);
}

}  // namespace Marnivo
