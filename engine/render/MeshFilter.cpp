#include "engine/render/MeshFilter.h"

#include "engine/core/Debug.h"

namespace engine {

MeshPtr MeshFilter::mesh() {
    if (!sharedMesh) {
        Debug::LogWarning("MeshFilter on '" + name() + "' has no mesh");
        return nullptr;
    }
    // A new shared mesh set after the first copy gets a copy of its own too.
    if (sharedMesh != own_) {
        own_ = std::make_shared<Mesh>(*sharedMesh);
        sharedMesh = own_;
    }
    return own_;
}

}  // namespace engine
