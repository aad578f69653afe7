#pragma once

#include "game/ui/windows/UIBuyUpgradeWidget.h"

namespace Marnivo {

// The seven rows of the upgrade window, one per upgrade.
class UpgradeFirebreath final : public UIBuyUpgradeWidget {
public:
    UpgradeFirebreath();
};

class UpgradeHp final : public UIBuyUpgradeWidget {
public:
    UpgradeHp();
};

class UpgradeHpRefill final : public UIBuyUpgradeWidget {
public:
    UpgradeHpRefill();
};

class UpgradeMagnet final : public UIBuyUpgradeWidget {
public:
    UpgradeMagnet();
};

// A rage level also gives a fire-breath level.
class UpgradeRage final : public UIBuyUpgradeWidget {
public:
    UpgradeRage();
};

class UpgradeSpeed final : public UIBuyUpgradeWidget {
public:
    UpgradeSpeed();
};

class UpgradeTimer final : public UIBuyUpgradeWidget {
public:
    UpgradeTimer();
};

}  // namespace Marnivo
