#pragma once

#include <string>

namespace Marnivo {
struct GameContent;
class PersistentDataManager;
}  // namespace Marnivo

namespace vorgan {

// A few lines on the player's progress: currency, charges, levels, stars, monsters, launches.
std::string DescribeRecord(const Marnivo::PersistentDataManager& record, const Marnivo::GameContent& content);

}  // namespace vorgan
